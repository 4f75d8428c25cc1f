// The daily reset's modules: condition counters and feature unlocks, advert and share counts,
// the settings, the dormant documents, the tutorial step, the sign-in and the launch rewards.
#include <gtest/gtest.h>

#include "config/ConfigHooks.h"
#include "core/TimeTool.h"
#include "core/WindowsManager.h"
#include "data/AdsCntBuy.h"
#include "data/AdsFinishData.h"
#include "data/Cebianlan.h"
#include "data/DataSync.h"
#include "data/Feel.h"
#include "data/Guid.h"
#include "data/LoginTime.h"
#include "data/PlayerData.h"
#include "data/Qitiandenglu.h"
#include "data/Setup.h"
#include "data/Share.h"
#include "data/SystemOpen.h"
#include "data/Tianjiazhuomian.h"
#include "data/Xianzhi.h"
#include "data/ZhenWuDian.h"
#include "engine/scene/GameObject.h"
#include "support/config/ConfigFixture.h"
#include "support/core/EventRecorder.h"
#include "support/data/DataFixture.h"
#include "support/Harness.h"

namespace {
using testing_support::DataFixture;
using testing_support::EventRecorder;
using Answer = FakePlatform::Answer;

// The data fixture tables with the feature and sign-in tables of tests/fixtures/day.
class DayModules : public DataFixture {
 protected:
  // Files in day/tables replace those of the same name in data/tables; the others stay. A failed
  // load throws, since a fatal gtest assertion cannot be used in a constructor, and the test would
  // otherwise run on wrong tables.
  DayModules() {
    auto tables = testing_support::FixtureTables("data/tables");
    for (auto& [file, text] : testing_support::FixtureTables("day/tables")) tables[file] = text;
    if (!testing_support::LoadConfigTables(tables)) throw std::runtime_error("The day tables did not load");
    // The window queue is in a singleton that outlives a test, so it is reset here and in the
    // destructor to keep one test's pop-ups out of the next.
    WindowsManager::ResetInstance();
  }
  ~DayModules() override { WindowsManager::ResetInstance(); }

  Xianzhi& Counters() { return Module<Xianzhi>(DataEnum::Xianzhi); }
  SystemOpen& Features() { return Module<SystemOpen>(DataEnum::SystemOpen); }
  int Value(XianZhiEnum id) { return Counters().GetXianzhiValue(id); }
  // The start-up pass, then a day change by moving the clock to the next date.
  void StartUp() { PlayerData::Instance().CtorLastCheck(); }
  // Each call is one day change: the clock moves first, because CheckNextDay is to find the new
  // date. Calling it twice gives two resets.
  void NextDate() {
    fake().now = fake().now->AddDays(1);
    PlayerData::Instance().CheckNextDay();
  }
  // Turns each queued pop-up into its type, panel name and extra value, in queue order; the one
  // for feature 3 reads "1 UISystemOpenPanel 3".
  std::vector<std::string> Queued() {
    std::vector<std::string> out;
    for (const auto& m : WindowsManager::Instance().windowMaxSuperMissions)
      out.push_back(std::to_string(static_cast<int>(m.WinMissonType)) + " " + m.PanelName + " " + m.exValue);
    return out;
  }

  testing_support::Harness h;
  EventRecorder events;
};

// --- Condition counters ---

TEST_F(DayModules, TheDaysPlayedStartAtOneGrowWithEveryResetAndRestartWithTheRebirth) {
  Build();
  StartUp();
  // The start-up counts the first day itself, so two day changes make 1 + 2 = 3. A rebirth puts
  // the counter back to 1, not 0.
  EXPECT_EQ(Value(XianZhiEnum::LoginDay), 1);
  NextDate();
  NextDate();
  EXPECT_EQ(Value(XianZhiEnum::LoginDay), 3);
  PlayerData::Instance().Restart();
  EXPECT_EQ(Value(XianZhiEnum::LoginDay), 1);
}

TEST_F(DayModules, TheDailyResetClearsOnlyTheCountersMarkedForIt) {
  Build();
  StartUp();
  // Both counters get the same 2, so only their daily_reset mark can explain why one is cleared
  // and the other kept.
  Counters().FinishValue(XianZhiEnum::AdsCntEveryday, 2);  // daily_reset 1
  Counters().FinishValue(XianZhiEnum::AdsCntAll, 2);       // daily_reset 0
  NextDate();
  EXPECT_EQ(Value(XianZhiEnum::AdsCntEveryday), 0);
  EXPECT_EQ(Value(XianZhiEnum::AdsCntAll), 2);
  Flush();
  EXPECT_EQ(fake().stored.at("Xianzhi"), Counters().DocumentText());
}

TEST_F(DayModules, ALiveCounterFollowsItsModuleAndIgnoresItsStoredSlot) {
  Plant({{"Level", R"({"curLevel":5})"}});
  Build();
  Counters().FinishValue(XianZhiEnum::LevelId, 3);
  // Counting still writes the slot, which ends at 8, the level's 5 plus 3. Reading ignores it and
  // gives the current level, and the hook gives the same 5.
  EXPECT_EQ(Counters()._Data._list[5].cnt, 8);
  EXPECT_EQ(Value(XianZhiEnum::LevelId), 5);
  EXPECT_EQ(ConfigHooks::XianzhiValue(XianZhiEnum::LevelId), 5);
}

TEST_F(DayModules, ACounterOutsideTheListReadsZeroAndIsNeverWritten) {
  Build();
  const std::string before = Counters().DocumentText();
  // Ids on both sides of the list. A bad id is logged and dropped without a throw, and the
  // document must stay as it was, so no neighbouring slot is touched.
  for (int id : {0, -3, 17, 1000}) {
    SCOPED_TRACE(id);
    log.Clear();
    EXPECT_NO_THROW(Counters().FinishValue(static_cast<XianZhiEnum>(id), 5));
    EXPECT_EQ(Value(static_cast<XianZhiEnum>(id)), 0);
    EXPECT_TRUE(log.Contains("Xianzhi", engine::LogLevel::Warning));
  }
  EXPECT_EQ(Counters().DocumentText(), before);
}

// --- Feature unlocks ---

TEST_F(DayModules, AFeatureWithTwoConditionPairsNeedsBothAndOpensSilentlyWithoutItsPopUp) {
  Build();
  // Feature 2: DefeatYeZhu >= 3 and WearWeaponCnt >= 1, no pop-up.
  Counters().FinishValue(XianZhiEnum::DefeatYeZhu, 3);
  EXPECT_FALSE(Features().IsOpen(ESystemType::GuiBinLing));
  // The second pair's counter does not start the pass; the next count of the first does.
  Counters().FinishValue(XianZhiEnum::WearWeaponCnt, 1);
  EXPECT_FALSE(Features().IsOpen(ESystemType::GuiBinLing));
  events.Clear();
  // The counter goes from 3 to 4, still enough for the >= test; what matters is that this count
  // starts the pass while both conditions hold. Code that feeds only the second counter must
  // expect the feature to open later.
  Counters().FinishValue(XianZhiEnum::DefeatYeZhu, 1);
  EXPECT_TRUE(Features().IsOpen(ESystemType::GuiBinLing));
  EXPECT_EQ(events.Count(CV_EventType::SystemOpenUpDone), 0u);
  // Feature 4 has one pair: it alone opens it.
  Counters().FinishValue(XianZhiEnum::UpgradeBagCnt, 1);
  EXPECT_TRUE(Features().IsOpen(ESystemType::Bag));
  Flush();
  EXPECT_EQ(fake().stored.at("SystemOpen"), Features().DocumentText());
}

TEST_F(DayModules, AnAnnouncedFeatureQueuesItsPopUpOnceAndOpensWhenShown) {
  Build();
  Counters().FinishValue(XianZhiEnum::DefeatYeZhu, 2);
  Counters().FinishValue(XianZhiEnum::DefeatYeZhu, 1);
  EXPECT_EQ(Queued(), std::vector<std::string>{"1 UISystemOpenPanel 3"});
  // Between reaching the condition and showing the pop-up the feature is announced but still
  // closed. OpenSystem ends that state, and its event carries the feature's number as text.
  EXPECT_TRUE(Features().IsPushWindows(ESystemType::WuXue));
  EXPECT_FALSE(Features().IsOpen(ESystemType::WuXue));
  events.Clear();
  Features().OpenSystem(3);
  EXPECT_TRUE(Features().IsOpen(ESystemType::WuXue));
  ASSERT_EQ(events.Count(CV_EventType::SystemOpenUpDone), 1u);
  EXPECT_EQ(events.events().back().info, "3");
}

TEST_F(DayModules, AFeatureBeyondTheStoredListCountsAsOpen) {
  Build();
  EXPECT_EQ(Features()._data.data.size(), 12u);
  // Twelve entries cover ids 1 to 12, so 12 is the last one looked up and 13 the first beyond the
  // list, which reads as open instead of failing.
  EXPECT_FALSE(Features().IsOpen(static_cast<ESystemType>(12)));
  EXPECT_TRUE(Features().IsOpen(static_cast<ESystemType>(13)));
  EXPECT_TRUE(Features().IsOpen(static_cast<ESystemType>(40)));
}

TEST_F(DayModules, AQueuedPopUpNotYetShownIsQueuedAgainWhenTheQueueStartsOver) {
  Plant({{"Level", R"({"curLevel":2})"}});
  Build();
  // Init empties the queue and then queues what is due but not open. Because the pending state
  // does not live in the queue, a second Init gives one entry again, neither none nor two.
  WindowsManager::Instance().Init();  // the main scene starts: feature 1 (level 2) is queued
  EXPECT_EQ(Queued(), std::vector<std::string>{"1 UISystemOpenPanel 1"});
  // Another start (a rebirth, a cleared game, a pop-up that failed to load) empties the queue.
  WindowsManager::Instance().Init();
  EXPECT_EQ(Queued(), std::vector<std::string>{"1 UISystemOpenPanel 1"});
  // Once shown and open it is never queued again.
  Features().OpenSystem(1);
  WindowsManager::Instance().Init();
  EXPECT_TRUE(Queued().empty());
}

TEST_F(DayModules, TheFirstIconOfAFeatureStaysUntilItIsDestroyed) {
  Build();
  auto* first = engine::GameObject::Create("IconA");
  auto* second = engine::GameObject::Create("IconB");
  // The first icon keeps the place while it exists, so the second registration changes nothing.
  // Once the first is destroyed and a step has run, the place is free again.
  Features().InputCheckObj(ESystemType::Shop, first);
  Features().InputCheckObj(ESystemType::Shop, second);
  EXPECT_EQ(Features().GetIconObj(ESystemType::Shop), first);
  EXPECT_EQ(Features().GetIconObj(ESystemType::Bag), nullptr);
  engine::GameObject::Destroy(first);
  h.Step(0.02f);
  EXPECT_EQ(Features().GetIconObj(ESystemType::Shop), nullptr);
  Features().InputCheckObj(ESystemType::Shop, second);
  EXPECT_EQ(Features().GetIconObj(ESystemType::Shop), second);
  Features().RemoveObj(ESystemType::Shop);
  EXPECT_EQ(Features().GetIconObj(ESystemType::Shop), nullptr);
}

TEST_F(DayModules, ThePostLoadCheckOpensTheRebirthHallAfterAFullClearAndTheRegionalRankingAfterARun) {
  struct Case {
    const char* level;
    const char* hall;
    bool zhenWuDian, shiLiRank;
    int passLvCnt;
  };
  // Level 50 is the last, so standing on it is not yet a clear; 51 means it was passed, which
  // raises passLvCnt from 0 to 1, and that count opens the ranking too. The third row has clears
  // but a low level, so only the ranking opens.
  const Case cases[] = {
      {R"({"curLevel":50})", R"({"passLvCnt":0})", false, false, 0},
      // Beyond the last level: the hall opens and the clear is counted, so step 2 follows.
      {R"({"curLevel":51})", R"({"passLvCnt":0})", true, true, 1},
      {R"({"curLevel":3})", R"({"passLvCnt":2})", false, true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    fake().stored.clear();
    Plant({{"Level", c.level}, {"ZhenWuDian", c.hall}});
    PlayerData::ResetAllInit();
    StartUp();
    EXPECT_EQ(Features().IsOpen(ESystemType::ZhenWuDian), c.zhenWuDian);
    EXPECT_EQ(Features().IsOpen(ESystemType::ShiLiRank), c.shiLiRank);
    EXPECT_EQ(Module<ZhenWuDian>(DataEnum::ZhenWuDian).GetPassLvCnt(), c.passLvCnt);
  }
}

// --- Adverts and shares ---

TEST_F(DayModules, AnAdvertCountsAndRewardsOnlyWhenThePlatformReportsItFinished) {
  for (Answer how : {Answer::AtOnce, Answer::Later, Answer::Never}) {
    SCOPED_TRACE(static_cast<int>(how));
    fake().stored.clear();
    PlayerData::ResetAllInit();
    fake().adsAnswer = how;
    fake().adsPlacements.clear();
    int rewards = 0;
    Module<AdsFinishData>(DataEnum::AdsFinishData).PlayAds([&rewards] { ++rewards; }, "ads_yuqi_unlock", "");
    EXPECT_EQ(fake().adsPlacements, std::vector<std::string>{"ads_yuqi_unlock"});
    if (how != Answer::AtOnce) {
      // Nothing moves before the platform answers (or when it never does: closed early).
      EXPECT_EQ(rewards, 0);
      EXPECT_EQ(Module<AdsFinishData>(DataEnum::AdsFinishData).GetCnt(), 0);
      EXPECT_EQ(Value(XianZhiEnum::AdsCntAll), 0);
      fake().FlushAnswers();
    }
    // One number stands for the reward, the module's count and both condition counters, so they
    // have to move together or not at all. With Never, FlushAnswers reports no finish and they
    // stay 0.
    const int finished = how == Answer::Never ? 0 : 1;
    EXPECT_EQ(rewards, finished);
    EXPECT_EQ(Module<AdsFinishData>(DataEnum::AdsFinishData).GetCnt(), finished);
    EXPECT_EQ(Value(XianZhiEnum::AdsCntAll), finished);
    EXPECT_EQ(Value(XianZhiEnum::AdsCntEveryday), finished);
    Flush();
    EXPECT_EQ(fake().stored.at("AdsFinishData"), finished ? R"({"Cnt":1})" : R"({"Cnt":0})");
  }
}

TEST_F(DayModules, AShareCountsOnlyWhenThePlatformReportsItDone) {
  for (Answer how : {Answer::AtOnce, Answer::Later, Answer::Never}) {
    SCOPED_TRACE(static_cast<int>(how));
    fake().stored.clear();
    PlayerData::ResetAllInit();
    fake().shareAnswer = how;
    events.Clear();
    int calls = 0;
    Module<Share>(DataEnum::Share).GotoShare([&calls] { ++calls; }, true);
    if (how == Answer::Later) {
      EXPECT_EQ(Module<Share>(DataEnum::Share).GetCnt(), 0);
      fake().FlushAnswers();
    }
    const int done = how == Answer::Never ? 0 : 1;
    EXPECT_EQ(calls, done);
    EXPECT_EQ(Module<Share>(DataEnum::Share).GetCnt(), done);
    EXPECT_EQ(Value(XianZhiEnum::ShareCnt), done);
    EXPECT_EQ(events.Count(CV_EventType::FlushShare), static_cast<size_t>(done));
    EXPECT_EQ(Module<Share>(DataEnum::Share).curShareTime,
              done ? TimeTool::ConvertDateTimeToUtc_10(testing_support::GoldenClock()) : 0);
  }
}

TEST_F(DayModules, TheAdvertPurchaseCountsArePerIdAndOutliveTheRebirth) {
  Build();
  auto& buy = Module<AdsCntBuy>(DataEnum::AdsCntBuy);
  // Ids are added as 5, 7, 5: the second 5 raises the entry it finds, so the document has two
  // entries in the order of first use. Id 9 has none and reads 0.
  buy.AddCnt(5);
  buy.AddCnt(7);
  buy.AddCnt(5);
  EXPECT_EQ(buy.GetCnt(5), 2);
  EXPECT_EQ(buy.GetCnt(7), 1);
  EXPECT_EQ(buy.GetCnt(9), 0);
  Module<Share>(DataEnum::Share).GotoShare({}, false);
  // Rebirth, start-up and a day change follow one another, and neither the purchase counts nor the
  // share count may be cleared by them.
  PlayerData::Instance().Restart();
  StartUp();
  fake().now = fake().now->AddDays(1);
  PlayerData::Instance().CheckNextDay();
  Flush();
  EXPECT_EQ(fake().stored.at("AdsCntBuy"), R"({"data":[{"id":5,"cnt":2},{"id":7,"cnt":1}]})");
  EXPECT_EQ(fake().stored.at("Share"), R"({"Cnt":1,"isNewDay":false,"awardList":[]})");
}

// --- Settings and the dormant documents ---

TEST_F(DayModules, ClearingAllDataTurnsSoundMusicAndVibrationBackOnAndTheRankingConsentOff) {
  Build();
  auto& setup = Module<::Setup>(DataEnum::Setup);
  events.Clear();
  setup.SetSound(false);
  setup.SetMuisc(false);
  setup.SetRankSq();
  // The three setters together raise one FlushSetupMusic. SetRankSq takes no value: calling it
  // turns the consent on, and ClearData turns it off again.
  EXPECT_EQ(events.Count(CV_EventType::FlushSetupMusic), 1u);
  EXPECT_FALSE(setup.IsSound());
  EXPECT_FALSE(setup.IsMuisc());
  EXPECT_TRUE(setup.GetRankSq());
  PlayerData::Instance().ClearData();
  EXPECT_TRUE(setup.IsSound());
  EXPECT_TRUE(setup.IsMuisc());
  EXPECT_TRUE(setup.IsZhenping());
  EXPECT_FALSE(setup.GetRankSq());
}

TEST_F(DayModules, AFirstStartStoresTheDormantDocumentsAndANewDayZeroesTheDailyCounters) {
  Build();
  Flush();
  EXPECT_EQ(fake().stored.at("DataSync"), R"({"version":0})");
  EXPECT_EQ(fake().stored.at("Pay"), R"({"data":[]})");
  EXPECT_EQ(fake().stored.at("Feel"), R"({"feel1Cnt":0,"feel2Cnt":0,"passLvTake":0})");
  // Non-zero counts are planted because a first start already stores zeros, which would hide
  // whether the day change did its work.
  Plant({{"Feel", R"({"feel1Cnt":3,"feel2Cnt":1,"passLvTake":2})"}});
  PlayerData::ResetAllInit();
  StartUp();
  NextDate();
  Flush();
  EXPECT_EQ(fake().stored.at("Feel"), R"({"feel1Cnt":0,"feel2Cnt":0,"passLvTake":0})");
}

// --- Tutorial step ---

TEST_F(DayModules, TheTutorialStartsAtStepOneMovesOnStepByStepAndEndsAtOneHundredThousand) {
  Build();
  StartUp();
  auto& guid = Module<Guid>(DataEnum::Guid);
  EXPECT_EQ(guid.GetCurId(), 1);
  EXPECT_FALSE(guid._Data.isNew);
  guid.SetId(4);
  events.Clear();
  // NextId returns the new step, 5, while the event point reports the step just finished, 4.
  EXPECT_EQ(guid.NextId(), 5);
  EXPECT_EQ(fake().eventPoints, std::vector<std::string>{"Guid 4"});
  EXPECT_EQ(events.Count(CV_EventType::FlushGuideFinish), 1u);
  Flush();
  EXPECT_EQ(fake().stored.at("Guid"), R"({"id":5,"isNew":false})");
  // A later start keeps the step.
  PlayerData::ResetAllInit();
  StartUp();
  EXPECT_EQ(Module<Guid>(DataEnum::Guid).GetCurId(), 5);
  Module<Guid>(DataEnum::Guid).SkipAll();
  Flush();
  EXPECT_EQ(fake().stored.at("Guid"), R"({"id":100000,"isNew":false})");
}

// --- Seven-day sign-in ---

class SignIn : public DayModules {
 protected:
  // Looked up on each call, because the tests reload the modules with ResetAllInit and a kept
  // reference could point to the old one.
  Qitiandenglu& Calendar() { return Module<Qitiandenglu>(DataEnum::Qitiandenglu); }
  // Follows the key order and layout that the module writes, as one test compares the saved
  // document with this text.
  static std::string Doc(int day, int award, int loop, int lastDay) {
    return R"({"prelogin":"3/1/2024 8:00:00 AM","day":)" + std::to_string(day) + R"(,"award_cnt":)" +
           std::to_string(award) + R"(,"loopid":)" + std::to_string(loop) +
           R"(,"lastGetRewardDateTime":"3/6/2024 8:00:00 AM","lastDay":)" + std::to_string(lastDay) + "}";
  }
};

TEST_F(SignIn, ANewDocumentOffersDayOneAndDoesNotPopUpInTheRunThatMadeIt) {
  Build();
  EXPECT_EQ(Calendar().GetCurDay(), 1);
  EXPECT_EQ(Calendar().GetAwardCnt(), 1);
  EXPECT_TRUE(Calendar().CheckRed(""));
  // A reward is waiting, yet the pop-up is held back in the run that made the document. After the
  // reload below it is the other way round: IsTan is true although the reward has been claimed, so
  // it does not follow the reward.
  EXPECT_FALSE(Calendar().IsTan());
  EXPECT_EQ(Calendar().GetAwardCnt1(1), 1001);
  EXPECT_EQ(Calendar().GetName(2), "qiandao_0_2");
  EXPECT_TRUE(Calendar().GetAward());
  EXPECT_FALSE(Calendar().GetAward());
  EXPECT_FALSE(Calendar().CheckRed(""));
  Flush();
  PlayerData::ResetAllInit();
  EXPECT_TRUE(Calendar().IsTan());
  EXPECT_FALSE(Calendar().CheckRed(""));
}

TEST_F(SignIn, EveryDayChangeMovesOneDayAndAfterDaySevenTheNextLoopUntilTheLast) {
  struct Case {
    int day, loop, nextDay, nextLoop;
  };
  // Day 7 wraps to day 1 of the next loop, from 0 to 1 and from 1 to 2; loop 2 is the last and
  // repeats. Each row starts with no award left and must end with one.
  const Case cases[] = {{3, 0, 4, 0}, {7, 0, 1, 1}, {7, 1, 1, 2}, {7, 2, 1, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.day) + "/" + std::to_string(c.loop));
    Plant({{"Qitiandenglu", Doc(c.day, 0, c.loop, c.day)}});
    PlayerData::ResetAllInit();
    Calendar().NextDay();
    EXPECT_EQ(Calendar().GetCurDay(), c.nextDay);
    EXPECT_EQ(Calendar()._Data.loopid, c.nextLoop);
    EXPECT_EQ(Calendar().GetAwardCnt(), 1);
    EXPECT_TRUE(Calendar().CheckRed(""));
  }
}

TEST_F(SignIn, ThreeDaysAwayMoveTheCalendarOneDay) {
  Plant({{"Qitiandenglu", Doc(2, 0, 0, 2)}});
  Build();
  StartUp();
  // A gap of three dates counts as a single move, from day 2 to 3 and not to 5, so being away does
  // not skip calendar days.
  fake().now = fake().now->AddDays(3);
  PlayerData::Instance().CtorLastCheck();
  EXPECT_EQ(Calendar().GetCurDay(), 3);
  EXPECT_EQ(Calendar().GetAwardCnt(), 1);
}

TEST_F(SignIn, AClaimRefusedOnTheSameDateTakesTheRewardAndGoesBackToTheLastClaimedDay) {
  struct Case {
    int lastDay, dayAfter;
  };
  // With a lastDay of 2 the calendar goes from day 3 back to 2. A lastDay of -1 names no claimed
  // day, so there is nothing to go back to and it stays at 3.
  for (const Case& c : {Case{2, 2}, Case{-1, 3}}) {
    SCOPED_TRACE(c.lastDay);
    Plant({{"Qitiandenglu", Doc(3, 1, 0, c.lastDay)}});
    PlayerData::ResetAllInit();
    Calendar().ResetNormalRewardState();
    EXPECT_EQ(Calendar().GetAwardCnt(), 0);
    EXPECT_EQ(Calendar().GetCurDay(), c.dayAfter);
    EXPECT_FALSE(Calendar().GetAward());
    Flush();
    EXPECT_EQ(fake().stored.at("Qitiandenglu"), Doc(c.dayAfter, 0, 0, c.lastDay));
  }
  // The calendar is the last row's, at day 3, so SetLastDay replaces the -1 with 3.
  Calendar().SetLastDay();
  Calendar().SetLastGetRewardDateTime(DateTime(2024, 3, 7, 21, 5, 1));
  EXPECT_EQ(Calendar()._Data.lastDay, 3);
  EXPECT_EQ(Calendar().GetLastGetRewardDateTime(), testing_support::kGoldenClockText);
}

// --- Launch rewards ---

TEST_F(DayModules, ALaunchRewardIsClaimedOncePerDayOnlyWhenStartedFromThere) {
  // Lets one set of checks run on two modules with separate types. startedThere points at the
  // platform flag that belongs to the module, so the loop can switch it between steps.
  struct Twin {
    const char* key;
    std::function<bool()> isAward, getAward, offerGo, red;
    bool* startedThere;
  };
  Build();
  auto& side = Module<Cebianlan>(DataEnum::Cebianlan);
  auto& desk = Module<Tianjiazhuomian>(DataEnum::Tianjiazhuomian);
  const Twin twins[] = {
      {"Cebianlan", [&] { return side.IsAward(); }, [&] { return side.GetAward(); },
       [&] { return side.IsShowSkipCebianlan(); }, [&] { return side.CheckRed(""); }, &fake().cebianlan},
      {"Tianjiazhuomian", [&] { return desk.IsAward(); }, [&] { return desk.GetAward(); },
       [&] { return desk.IsShowGoto(); }, [&] { return desk.CheckRed(""); }, &fake().tianjiaZhuomian},
  };
  for (const Twin& t : twins) {
    SCOPED_TRACE(t.key);
    // Not started from there: nothing to take, the jump is offered, the badge shows.
    *t.startedThere = false;
    EXPECT_FALSE(t.isAward());
    EXPECT_FALSE(t.getAward());
    EXPECT_TRUE(t.offerGo());
    EXPECT_TRUE(t.red());
    // Started from there: taken once.
    *t.startedThere = true;
    EXPECT_TRUE(t.isAward());
    EXPECT_FALSE(t.offerGo());
    EXPECT_TRUE(t.getAward());
    EXPECT_FALSE(t.getAward());
    EXPECT_FALSE(t.red());
    *t.startedThere = false;
    // Once claimed, the jump is no longer offered even though the start came from elsewhere: the
    // offer needs both an open reward and another start.
    EXPECT_FALSE(t.offerGo());
    Flush();
    EXPECT_EQ(fake().stored.at(t.key), R"({"isAward":true})");
  }
  // The next day opens both again.
  StartUp();
  NextDate();
  // The day change clears both claims; the start flags are still false, yet the badges show, so an
  // unclaimed reward is enough for them.
  EXPECT_TRUE(side.CheckRed(""));
  EXPECT_TRUE(desk.CheckRed(""));
  Flush();
  EXPECT_EQ(fake().stored.at("Cebianlan"), R"({"isAward":false})");
}

}  // namespace
