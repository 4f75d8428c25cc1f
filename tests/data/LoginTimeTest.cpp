// The login stamps and the day check that starts the daily reset.
#include <gtest/gtest.h>

#include "core/PlatformAddin.h"
#include "core/TimeTool.h"
#include "data/LoginTime.h"
#include "data/PlayerData.h"
#include "engine/scene/GameObject.h"
#include "support/data/DataFixture.h"
#include "support/core/EventRecorder.h"
#include "support/Harness.h"

namespace {
using testing_support::DataFixture;
using testing_support::EventRecorder;

std::string Stamps(const std::string& pre, const std::string& last, const std::string& cur) {
  return R"({"preloginTime":")" + pre + R"(","lastOnlineTime":")" + last + R"(","curTime":")" + cur + "\"}";
}

class LoginTimeCheck : public DataFixture {
 protected:
  LoginTimeCheck() {
    PlantGoldens();
    addin = engine::GameObject::Create("PlatformAddin")->AddComponent<PlatformAddin>();
    h.Step(0.02f);
  }
  LoginTime& Login() { return PlayerData::GetDataForId<LoginTime>(DataEnum::LoginTime); }
  void At(int y, int mo, int d, int hh, int mm, int ss) { fake().now = DateTime(y, mo, d, hh, mm, ss); }

  testing_support::Harness h;
  PlatformAddin* addin = nullptr;
  EventRecorder events;
};

TEST_F(LoginTimeCheck, TheCalendarDateDecidesANewDayInEveryZone) {
  struct Case {
    const char* last;
    DateTime now;
    bool newDay;
  };
  const Case cases[] = {
      {"3/7/2024 6:00:00 AM", DateTime(2024, 3, 7, 23, 59, 59), false},  // the same date, whatever the hour
      {"3/7/2024 11:59:59 PM", DateTime(2024, 3, 8, 0, 0, 1), true},
      {"3/15/2024 9:00:00 AM", DateTime(2024, 4, 15, 9, 0, 0), true},  // the same day of a later month
      {"3/1/2024 9:00:00 AM", DateTime(2025, 3, 1, 9, 0, 0), true},    // the same date of a later year
      {"3/15/2024 9:00:00 AM", DateTime(2024, 3, 18, 9, 0, 0), true},
      {"12/31/2023 10:00:00 PM", DateTime(2024, 1, 1, 8, 0, 0), true},
  };
  for (const char* zone : {"UTC", "Asia/Shanghai"}) {
    ZoneScope tz(zone);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(zone) + " " + c.last);
      Plant({{"LoginTime", Stamps(c.last, c.last, c.last)}});
      fake().now = c.now;
      PlayerData::ResetAllInit();
      events.Clear();
      EXPECT_EQ(Login().CheckNextDay(), c.newDay);
      EXPECT_EQ(events.Count(CV_EventType::FlushNextDay), c.newDay ? 1u : 0u);
      // The check's time is stored through the save cache in its text form, and a second check
      // that day finds none.
      EXPECT_EQ(Login()._Data.preloginTime, TimeTool::TimeToStr(c.now));
      EXPECT_EQ(PlatformMgr::Instance()._saveCacheData.at(DataEnum::LoginTime), Login().DocumentText());
      EXPECT_FALSE(Login().CheckNextDay());
    }
  }
}

TEST_F(LoginTimeCheck, AFirstStartComparesItsDayWithItselfAndArmsTheTimerForTwoSecondsAfterMidnight) {
  ZoneScope tz("Asia/Shanghai");
  fake().stored.clear();
  At(2024, 3, 7, 23, 59, 0);
  Build();
  PlayerData::Instance().CtorLastCheck();
  EXPECT_EQ(events.Count(CV_EventType::FlushNextDay), 0u);
  EXPECT_FLOAT_EQ(addin->_TimeCallTime, 62);
  // When the timer runs out the registry checks the day again and arms the next midnight.
  At(2024, 3, 8, 0, 0, 2);
  h.Run(62.1, 0.02f);
  EXPECT_EQ(events.Count(CV_EventType::FlushNextDay), 1u);
  EXPECT_NEAR(addin->_TimeCallTime, 86400, 1);
}

TEST_F(LoginTimeCheck, TheStartUpCaptureMovesTheLastHeartbeatAndWritesPastTheCache) {
  Plant({{"LoginTime", Stamps("3/7/2024 8:00:00 AM", "3/6/2024 8:00:00 AM", "3/7/2024 8:30:00 AM")}});
  Build();
  // Before the capture the heartbeat writes nothing.
  Login().RefreshLastOnlineTime();
  EXPECT_TRUE(fake().WritesOf("LoginTime").empty());
  Login().CtorLastCheck();
  const std::string now = testing_support::kGoldenClockText;
  EXPECT_EQ(Login().DocumentText(), Stamps("3/7/2024 8:00:00 AM", "3/7/2024 8:30:00 AM", now));
  ASSERT_EQ(fake().WritesOf("LoginTime").size(), 1u);
  EXPECT_EQ(fake().WritesOf("LoginTime")[0], Login().DocumentText());
  EXPECT_FALSE(Pending(DataEnum::LoginTime));
  EXPECT_EQ(TimeTool::TimeToStr(Login().GetLastOnlineTime()), "3/7/2024 8:30:00 AM");
  // Every heartbeat after it writes the running time at once.
  At(2024, 3, 7, 21, 6, 1);
  Login().RefreshLastOnlineTime();
  ASSERT_EQ(fake().WritesOf("LoginTime").size(), 2u);
  EXPECT_EQ(fake().WritesOf("LoginTime")[1], Stamps("3/7/2024 8:00:00 AM", "3/7/2024 8:30:00 AM", "3/7/2024 9:06:01 PM"));
}

TEST_F(LoginTimeCheck, AfterARebirthInTheSameProcessTheCaptureDoesNotRunAgain) {
  Build();
  PlayerData::Instance().CtorLastCheck();
  At(2024, 3, 7, 22, 0, 0);
  PlayerData::Instance().Restart();
  EXPECT_EQ(Login()._Data.lastOnlineTime, "3/7/2024 10:00:00 PM");
  At(2024, 3, 7, 22, 0, 30);
  PlayerData::Instance().CtorLastCheck();
  EXPECT_EQ(Login()._Data.lastOnlineTime, "3/7/2024 10:00:00 PM");
  EXPECT_EQ(events.Count(CV_EventType::FlushNextDay), 0u);
}

TEST_F(LoginTimeCheck, AStampThatCannotBeReadCountsAsANewDayOnceAndTheStartGoesOn) {
  for (const char* stored : {"", "yesterday-ish", "13/45/2024 9:00:00 AM"}) {
    SCOPED_TRACE(stored);
    Plant({{"LoginTime", Stamps(stored, "", "")}});
    PlayerData::ResetAllInit();
    events.Clear();
    log.Clear();
    EXPECT_NO_THROW(PlayerData::Instance().CtorLastCheck());
    EXPECT_EQ(events.Count(CV_EventType::FlushNextDay), 1u);
    EXPECT_TRUE(log.Contains("LoginTime", engine::LogLevel::Warning));
    // The stamp is written anew and the midnight timer armed: the next check finds the same day.
    EXPECT_EQ(Login()._Data.preloginTime, testing_support::kGoldenClockText);
    EXPECT_GT(addin->_TimeCallTime, 0);
    EXPECT_FALSE(Login().CheckNextDay());
    EXPECT_EQ(events.Count(CV_EventType::FlushNextDay), 1u);
  }
}

}  // namespace

namespace {

TEST_F(LoginTimeCheck, TheMidnightTimerFindsTheRegistryThatIsThereWhenItFires) {
  At(2024, 3, 7, 23, 59, 0);
  Build();
  PlayerData::Instance().CtorLastCheck();
  // The developer tools' day reset replaces every module before midnight.
  PlayerData::ResetAllInit();
  At(2024, 3, 8, 0, 0, 2);
  h.Run(62.1, 0.02f);
  EXPECT_EQ(events.Count(CV_EventType::FlushNextDay), 1u);
  EXPECT_EQ(Login()._Data.preloginTime, "3/8/2024 12:00:02 AM");
}

}  // namespace
