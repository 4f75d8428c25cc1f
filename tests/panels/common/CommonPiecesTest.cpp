// The row ticker, the game-clock arithmetic and the server-time guard shared by the panels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/HelperMgr.h"
#include "core/CountTimeMgr.h"
#include "core/PlatformAddin.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "panels/common/GameClock.h"
#include "panels/common/RowTicker.h"
#include "panels/common/ServerTimeGuard.h"
#include "panels/PanelWorld.h"

namespace panels_test {
namespace {

// A component that drives a ticker from its Update, as a panel does.
class TickerOwner : public engine::Component {
 public:
  RowTicker* ticker = nullptr;
  void Update() override {
    if (ticker) ticker->Tick();
  }
};

class RowTickerTest : public PanelWorld {
 protected:
  RowTickerTest() {
    owner = engine::GameObject::Create("TickerOwner")->AddComponent<TickerOwner>();
  }
  // Starts `ticker` on `count` rows, noting each row with the frame it was built in.
  void StartOn(RowTicker& ticker, int count, bool firstAtOnce) {
    owner->ticker = &ticker;
    ticker.Start(count, [this](int i) { built.push_back({i, engine::Time::frameCount()}); }, firstAtOnce);
  }
  TickerOwner* owner = nullptr;
  std::vector<std::pair<int, int64_t>> built;
};

TEST_F(RowTickerTest, BuildsOneRowPerStepInOrderAndAtMostOneAFrame) {
  RowTicker ticker;
  StartOn(ticker, 5, true);
  ASSERT_EQ(built.size(), 1u);  // the first row at once
  EXPECT_EQ(built[0].first, 0);
  // Frames much longer than the step still build one row each.
  h.Step(0.5f, 2);
  ASSERT_EQ(built.size(), 3u);
  EXPECT_NE(built[1].second, built[2].second);
  h.Step(0.5f, 5);
  ASSERT_EQ(built.size(), 5u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(built[i].first, i);
  EXPECT_FALSE(ticker.Building());
  EXPECT_EQ(ticker.Next(), 5);

  // After one step: nothing at once, and frames shorter than the step add up to it.
  built.clear();
  StartOn(ticker, 2, false);
  EXPECT_TRUE(built.empty());
  h.Step(0.004f, 2);
  EXPECT_TRUE(built.empty());
  h.Step(0.004f, 1);
  EXPECT_EQ(built.size(), 1u);
}

// A list started in a frame's Update and ticked in the same Update (a panel that builds its
// list when its tab group starts) still gets one row in that frame.
class StartingOwner : public engine::Component {
 public:
  RowTicker ticker;
  std::vector<int64_t> frames;
  bool started = false;
  void Update() override {
    if (!started) {
      started = true;
      ticker.Start(3, [this](int) { frames.push_back(engine::Time::frameCount()); }, true);
    }
    ticker.Tick();
  }
};

TEST_F(RowTickerTest, AListStartedInAFrameBuildsNoSecondRowInThatFrame) {
  auto* starting = engine::GameObject::Create("Starting")->AddComponent<StartingOwner>();
  h.Step(0.5f, 1);
  EXPECT_EQ(starting->frames.size(), 1u);
  h.Step(0.5f, 3);
  ASSERT_EQ(starting->frames.size(), 3u);
  EXPECT_NE(starting->frames[0], starting->frames[1]);
  EXPECT_NE(starting->frames[1], starting->frames[2]);
}

TEST_F(RowTickerTest, ClockDecidesWhetherAPausedGameGoesOnBuilding) {
  struct Case {
    RowTicker::Clock clock;
    size_t builtWhilePaused;
  };
  for (const Case& c : {Case{RowTicker::Clock::Unscaled, 4}, Case{RowTicker::Clock::Scaled, 1}}) {
    built.clear();
    RowTicker ticker(c.clock);
    engine::Time::SetTimeScale(0);
    StartOn(ticker, 4, true);
    h.Step(kFrame, 6);
    EXPECT_EQ(built.size(), c.builtWhilePaused) << (c.clock == RowTicker::Clock::Scaled ? "scaled" : "unscaled");
    engine::Time::SetTimeScale(1);
    h.Step(kFrame, 6);
    EXPECT_EQ(built.size(), 4u);
    owner->ticker = nullptr;
  }
}

TEST_F(RowTickerTest, ARestartOrClearDropsTheRowsStillToCome) {
  RowTicker ticker;
  StartOn(ticker, 10, true);
  h.Step(kFrame, 2);
  ASSERT_EQ(built.size(), 3u);
  built.clear();
  StartOn(ticker, 2, true);  // a rebuild: the old list's rows 3..9 never come
  h.Step(kFrame, 5);
  ASSERT_EQ(built.size(), 2u);
  EXPECT_EQ(built[1].first, 1);

  built.clear();
  StartOn(ticker, 3, true);
  ticker.Clear();
  h.Step(kFrame, 5);
  EXPECT_EQ(built.size(), 1u);
  StartOn(ticker, 0, true);  // an empty list builds nothing and stays idle
  EXPECT_FALSE(ticker.Building());

  // A row whose building clears the list (say the panel closed) ends it there.
  built.clear();
  owner->ticker = &ticker;
  ticker.Start(4, [&](int i) {
    built.push_back({i, 0});
    if (i == 1) ticker.Clear();
  }, true);
  h.Step(kFrame, 6);
  EXPECT_EQ(built.size(), 2u);
}

TEST(GameClock, DaysAndWeeksOfTheCalendar) {
  // 2026-12-27 is a Sunday.
  const int64_t sunNoon = game_clock::ToSeconds(DateTime(2026, 12, 27, 12, 0, 0));
  const int64_t sunMidnight = game_clock::ToSeconds(DateTime(2026, 12, 27));
  EXPECT_EQ(game_clock::Weekday(sunNoon), 0);
  EXPECT_EQ(game_clock::Weekday(sunNoon + 6 * game_clock::kDay), 6);
  EXPECT_EQ(game_clock::Weekday(game_clock::ToSeconds(DateTime(1969, 12, 31, 23, 0, 0))), 3);  // before 1970
  EXPECT_EQ(game_clock::Midnight(sunNoon), sunMidnight);
  EXPECT_EQ(game_clock::Midnight(sunMidnight), sunMidnight);
  EXPECT_EQ(game_clock::SecondsToNextDay(sunNoon), 12 * 3600 + 2);
  EXPECT_EQ(game_clock::SecondsToNextDay(sunMidnight), game_clock::kDay + 2);

  struct Case {
    int today, w, days;
  };
  for (const Case& c : {Case{0, 3, 3}, Case{3, 0, 4}, Case{6, 0, 1}, Case{2, 2, 7}, Case{0, 6, 6}})
    EXPECT_EQ(game_clock::DaysAhead(c.today, c.w), c.days) << c.today << " -> " << c.w;
  EXPECT_EQ(game_clock::StartOfWeekday(sunNoon, 2), sunMidnight + 2 * game_clock::kDay);
  EXPECT_EQ(game_clock::StartOfWeekday(sunNoon, 0), sunMidnight + 7 * game_clock::kDay);

  EXPECT_EQ(game_clock::Distance(sunNoon, sunMidnight), 12 * 3600);
  EXPECT_EQ(game_clock::Distance(sunMidnight, sunNoon), 12 * 3600);
  EXPECT_EQ(game_clock::Distance(INT64_MAX, INT64_MIN), INT32_MAX);
}

TEST(GameClock, TheHostZoneNeverEnters) {
  FakePlatformScope platform;
  platform.fake().now = DateTime(2026, 12, 28, 23, 30, 0);
  int64_t inShanghai = 0, inLosAngeles = 0;
  {
    ZoneScope zone("Asia/Shanghai");
    inShanghai = game_clock::NowSeconds();
  }
  {
    ZoneScope zone("America/Los_Angeles");
    inLosAngeles = game_clock::NowSeconds();
  }
  EXPECT_EQ(inShanghai, inLosAngeles);
  EXPECT_EQ(game_clock::Weekday(inShanghai), 1);
  EXPECT_EQ(game_clock::SecondsToNextDay(inShanghai), 30 * 60 + 2);
}

// The guard on the fake platform, with the timer manager and the platform's scene object of a
// running game.
class ServerTimeGuardTest : public PanelWorld {
 protected:
  ServerTimeGuardTest() {
    Enter();
    engine::GameObject::Create("CountTimeMgr")->AddComponent<CountTimeMgr>();
    engine::GameObject::Create("PlatformAddin")->AddComponent<PlatformAddin>();
    h.Step(kFrame);
    fake = &platform.fake();
    busyText = HelperMgr::GetLang1("web_buzy");
  }
  int Busy() const {
    int n = 0;
    for (auto& t : toasts) n += t == busyText;
    return n;
  }
  ClockPlatform* fake = nullptr;
  std::string busyText;
  ServerTimeGuard guard;
};

TEST_F(ServerTimeGuardTest, AnAnswerInTimeActsWithoutTheBusyToast) {
  int acted = 0;
  guard.Request([&] { ++acted; });
  EXPECT_EQ(acted, 1);
  EXPECT_FALSE(guard.Pending());
  h.Run(3);
  EXPECT_EQ(Busy(), 0);
  EXPECT_EQ(fake->biTimeRequests, 1);

  fake->biTimeAnswer = FakePlatform::TimeAnswer::After;
  fake->biTimeDelay = 1.5;
  guard.Request([&] { ++acted; }, nullptr, ServerTimeGuard::Ask::BiTime);
  EXPECT_TRUE(guard.Pending());
  h.Run(3);
  EXPECT_EQ(acted, 2);
  EXPECT_EQ(Busy(), 0);
}

TEST_F(ServerTimeGuardTest, ALateAnswerStillActsAfterTheBusyToastOnUnscaledTime) {
  fake->biTimeAnswer = FakePlatform::TimeAnswer::After;
  fake->biTimeDelay = 4;
  engine::Time::SetTimeScale(0);  // the busy toast runs on unscaled time
  int acted = 0;
  guard.Request([&] { ++acted; });
  h.Run(1.9);
  EXPECT_EQ(Busy(), 0);
  h.Run(0.3);
  EXPECT_EQ(Busy(), 1);
  EXPECT_EQ(acted, 0);
  EXPECT_TRUE(guard.Pending());
  h.Run(2.5);
  EXPECT_EQ(acted, 1);
  EXPECT_FALSE(guard.Pending());
  EXPECT_EQ(Busy(), 1);
  engine::Time::SetTimeScale(1);
}

TEST_F(ServerTimeGuardTest, NothingActsOnceTheOwnerOrTheGuardIsGone) {
  fake->biTimeAnswer = FakePlatform::TimeAnswer::After;
  fake->biTimeDelay = 3;
  int acted = 0;
  engine::GameObject* panel = engine::GameObject::Create("SomePanel");
  guard.Request([&] { ++acted; }, panel);
  engine::GameObject::Destroy(panel);
  {
    ServerTimeGuard shortLived;
    shortLived.Request([&] { ++acted; });
  }
  h.Run(4);
  EXPECT_EQ(acted, 0);
  EXPECT_EQ(Busy(), 0);
  EXPECT_EQ(fake->biTimeRequests, 2);

  // Dropped requests are no longer pending and never act; a new one does.
  guard.Request([&] { ++acted; });
  guard.Drop();
  EXPECT_FALSE(guard.Pending());
  fake->biTimeAnswer = FakePlatform::TimeAnswer::AtOnce;
  guard.Request([&] { acted += 10; });
  h.Run(4);
  EXPECT_EQ(acted, 10);
  EXPECT_EQ(Busy(), 0);
}

TEST_F(ServerTimeGuardTest, WithoutAnAnswerTheToastShowsOnceAndNothingActs) {
  fake->biTimeAnswer = FakePlatform::TimeAnswer::Never;
  int acted = 0;
  guard.Request([&] { ++acted; });
  guard.Request([&] { ++acted; });
  h.Run(5);
  EXPECT_EQ(acted, 0);
  EXPECT_EQ(Busy(), 2);  // one per request
  EXPECT_TRUE(guard.Pending());
}

TEST_F(ServerTimeGuardTest, TheNoNextDayRequestAsksThatClock) {
  int acted = 0;
  guard.Request([&] { ++acted; }, nullptr, ServerTimeGuard::Ask::NoNextDay);
  ASSERT_EQ(fake->timeRequests.size(), 1u);  // this platform holds that request
  EXPECT_EQ(fake->biTimeRequests, 0);
  EXPECT_EQ(acted, 0);
  fake->timeRequests[0]();
  fake->timeRequests[0]();  // a platform that answers twice acts once
  EXPECT_EQ(acted, 1);
  EXPECT_FALSE(guard.Pending());
}

}  // namespace
}  // namespace panels_test
