// The market stalls (opening, level-ups, the once-a-second payment), the automatic attack
// (unlock, level-ups from experience, bursts, rates) and the offline reward (the capped store,
// the three rewards, the claim and the guards against tables that divide by nothing).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "config/ConfigEnums.h"
#include "core/CV_EventType.h"
#include "core/GlobalFunc.h"
#include "core/PlatformMgr.h"
#include "core/TimeTool.h"
#include "data/Currency.h"
#include "data/DataHooks.h"
#include "data/Fangshi.h"
#include "data/Level.h"
#include "data/LoginTime.h"
#include "data/OfflineReward.h"
#include "data/Shop.h"
#include "data/SystemOpen.h"
#include "data/Talent.h"
#include "data/TeQuan.h"
#include "data/Xianzhi.h"
#include "data/YuQi.h"
#include "data/ZhenWuDian.h"
#include "support/Harness.h"
#include "support/config/ConfigFixture.h"
#include "support/core/EventRecorder.h"
#include "support/core/ToastRecorder.h"
#include "support/data/DataFixture.h"

namespace {
using testing_support::DataFixture;
using testing_support::EventRecorder;
using testing_support::ToastRecorder;

// Silver, automatic-attack experience and material pieces, as a stored Currency document.
std::string Holding(const std::string& silver, const std::string& exp = "0") {
  // Both amounts go into bigCnt as quoted text, so a holding may be longer than any integer type
  // allows. Nothing is escaped, so callers pass plain digits. The experience is the second entry,
  // which is why a later test reaches it as data[1].
  return R"({"data":[{"configId":1,"index":0,"cnt":0,"bigCnt":")" + silver +
         R"("},{"configId":3,"index":1,"cnt":0,"bigCnt":")" + exp + R"("}],"index":2})";
}

// Base of every suite here. MarketStalls and AutoAttackRules are plain aliases of it: TEST_F takes
// the suite name from the alias, so the tests report separately while sharing one setup.
// OfflineRewardRules derives from it to add a planted absence.
class StallFixture : public DataFixture {
 protected:
  StallFixture() {
    auto tables = testing_support::FixtureTables("data/tables");
    // The stall set is laid over the common set by file name, and a file present in both is
    // replaced whole, not merged. The order matters: loading the common set last would undo the
    // stall values the tests count on.
    for (auto& [file, text] : testing_support::FixtureTables("data/stall")) tables[file] = text;
    if (!testing_support::LoadConfigTables(tables)) throw std::runtime_error("The stall fixture tables did not load");
    PlantGoldens();
  }
  // Documents have to be planted before this call, since building is what reads them. Tests that
  // change state afterwards go through the modules instead.
  void Start() { Build().CtorLastCheck(); }
  Fangshi& Stalls() { return Module<Fangshi>(DataEnum::Fangshi); }
  YuQi& Auto() { return Module<YuQi>(DataEnum::YuQi); }
  OfflineReward& Offline() { return Module<OfflineReward>(DataEnum::OfflineReward); }
  Currency& Wallet() { return PlayerData::GetCurrency(); }
  std::string Silver() { return Wallet().GetValue(CurrencyEnum::YinLiang).get_str(); }
  std::string Exp() { return Wallet().GetValue(CurrencyEnum::YuQiEXP).get_str(); }
  // Counts exact matches over the whole recording, so toasts from earlier steps count too unless
  // the test clears the recorder first.
  size_t Toasts(const std::string& text) {
    return static_cast<size_t>(std::count(toasts.toasts().begin(), toasts.toasts().end(), text));
  }
  // Returns the payloads in the order the events were sent, so a comparison checks their number,
  // order and content together.
  std::vector<std::string> Infos(CV_EventType type) {
    std::vector<std::string> out;
    for (const auto& e : events.events())
      if (e.type == type) out.push_back(e.info);
    return out;
  }
  // Moves only the fake clock. No payment or tick runs until the test calls the method that does
  // it.
  void Seconds(int s) { fake().now = fake().now->AddSeconds(s); }

  // Members are built in this order and destroyed in reverse, so the harness exists before the
  // recorders and outlives them.
  testing_support::Harness h;
  EventRecorder events;
  ToastRecorder toasts;
};

// ---- Market stalls ----

using MarketStalls = StallFixture;

TEST_F(MarketStalls, OpeningRefusesTooLittleSilverAndAnOpenStall) {
  // One silver short of the 1000 that stall 1 costs.
  Plant({{"Currency", Holding("999")}});
  Start();
  EXPECT_FALSE(Stalls().OpenFangshi(1));
  EXPECT_EQ(Toasts("yin_liang_lack"), 1u);
  EXPECT_EQ(Stalls().GetLv(1), 0);
  EXPECT_EQ(Silver(), "999");

  // 999 + 501 = 1500, so paying 1000 leaves the 500 expected below.
  Wallet().AddValue(CurrencyEnum::YinLiang, 501, true);
  events.Clear();
  EXPECT_TRUE(Stalls().OpenFangshi(1));
  EXPECT_EQ(Stalls().GetDataById(1).id, 1);
  EXPECT_EQ(Stalls().GetLv(1), 1);
  EXPECT_EQ(Silver(), "500");
  EXPECT_EQ(Infos(CV_EventType::FangShiUpgrade), (std::vector<std::string>{"1"}));
  // Opened already: refused silently, nothing paid.
  toasts.Clear();
  EXPECT_FALSE(Stalls().OpenFangshi(1));
  EXPECT_TRUE(toasts.toasts().empty());
  EXPECT_EQ(Silver(), "500");
}

TEST_F(MarketStalls, ALevelUpChecksAndTakesOnlyTheMaterialsItNeeds) {
  // The list is indexed by stall, and an empty object keeps the place of a closed one.
  Plant({{"Currency", Holding("0")}, {"Fangshi", R"({"data":[{"id":1,"lv":1},{},{}]})"}});
  Start();
  Wallet().AddValue(3001, 2, true);
  Wallet().AddValue(3002, 1, true);
  // Level 2 needs 3001 x 2 and 3002 x 0: the spare 3002 stays.
  ASSERT_TRUE(Stalls().IsLvupReady(1));
  events.Clear();
  toasts.Clear();
  EXPECT_TRUE(Stalls().LvupFangshi(1));
  EXPECT_EQ(Stalls().GetLv(1), 2);
  EXPECT_EQ(Wallet().GetValue(3001), 0);
  EXPECT_EQ(Wallet().GetValue(3002), 1);
  EXPECT_TRUE(Pending(DataEnum::Currency));
  // The order is part of the check: first the stall with its new level, then the gain. The gain is
  // the difference between the two levels, not the new total.
  EXPECT_EQ(toasts.toasts(), (std::vector<std::string>{"客栈升至2级", "收入+收益20/秒"}));
  EXPECT_EQ(Infos(CV_EventType::FangShiUpgrade), (std::vector<std::string>{"1"}));
  EXPECT_EQ(events.Count(CV_EventType::FlushFangshiState), 1u);

  // Level 3 needs 3001 x 1 and 3002 x 1; without the 3001 nothing is taken.
  toasts.Clear();
  EXPECT_FALSE(Stalls().IsLvupReady(1));
  EXPECT_FALSE(Stalls().LvupFangshi(1));
  EXPECT_EQ(toasts.toasts(), (std::vector<std::string>{"bag_combine_not_enough"}));
  // The one 3002 would have been enough by itself. It is still there because both materials are
  // checked before either is taken.
  EXPECT_EQ(Wallet().GetValue(3002), 1);
  EXPECT_EQ(Stalls().GetLv(1), 2);

  // The income gain is shown in myriad units, without the artifact factor.
  Module<ZhenWuDian>(DataEnum::ZhenWuDian).AddShenQi(1);
  // Together with the 3002 left over from before, this completes the cost of level 3.
  Wallet().AddValue(3001, 1, true);
  toasts.Clear();
  EXPECT_TRUE(Stalls().LvupFangshi(1));
  // 14.99 myriad is about 149,900 silver a second. With the artifact's 0.1 included it would read
  // about 16.49.
  EXPECT_EQ(toasts.toasts().at(1), "收入+收益14.99万/秒");
  // The last level: refused silently.
  toasts.Clear();
  EXPECT_FALSE(Stalls().IsLvupReady(1));
  EXPECT_FALSE(Stalls().LvupFangshi(1));
  EXPECT_TRUE(toasts.toasts().empty());
  // A closed stall has no level to rise from.
  EXPECT_FALSE(Stalls().LvupFangshi(3));
}

TEST_F(MarketStalls, EachStepPaysAtMostOneSecondOfIncomeWithTheArtifactFactor) {
  Plant({{"Currency", Holding("0")}, {"Fangshi", R"({"data":[{"id":1,"lv":2},{"id":2,"lv":1},{}]})"}});
  Start();
  Module<ZhenWuDian>(DataEnum::ZhenWuDian).AddShenQi(1);  // FangShiRewardAddRatio 0.1
  // The two stalls earn 150 a second between them, and 150 x 1.1 = 165.
  EXPECT_EQ(Stalls().GetAllAwardCnt(), 165);

  struct Step {
    int after;  // seconds since the previous step
    const char* silver;
  };
  // Built at the fixture's clock: the first step in the same second pays nothing.
  for (Step s : {Step{0, "0"}, Step{1, "165"}, Step{5, "330"}, Step{0, "330"}, Step{1, "495"}}) {
    SCOPED_TRACE(s.after);
    Seconds(s.after);
    // Cleared for each step, so the count of one below holds for every call, including those that
    // pay nothing.
    events.Clear();
    PlayerData::Instance().TimeSToCall();
    EXPECT_EQ(Silver(), s.silver);
    EXPECT_EQ(events.Count(CV_EventType::FlushFangshiTimeAward), 1u);
    // The payment time jumps to the present after the long step as well, so the four unpaid
    // seconds are dropped and cannot be collected by later calls.
    EXPECT_EQ(Stalls().get_time, TimeTool::ConvertDateTimeToUtc_10(PlatformMgr::NowTime()));
  }
}

TEST_F(MarketStalls, ARebirthClosesEveryStallAndTheLevelCountersReadZero) {
  Plant({{"Fangshi", R"({"data":[{"id":1,"lv":2},{"id":2,"lv":1},{"id":3,"lv":1}]})"}});
  Start();
  Xianzhi& counters = Module<Xianzhi>(DataEnum::Xianzhi);
  // Read before the rebirth, so that the zeros afterwards show a change and not a counter that
  // never worked.
  EXPECT_EQ(counters.GetXianzhiValue(XianZhiEnum::FangShi_KeZhanLevel), 2);
  PlayerData::Instance().Restart();
  for (XianZhiEnum id :
       {XianZhiEnum::FangShi_KeZhanLevel, XianZhiEnum::FangShi_DangPuLevel, XianZhiEnum::FangShi_YueFangLevel})
    EXPECT_EQ(counters.GetXianzhiValue(id), 0);
  // An id of 0 is how a closed stall reads; the lookup still returns an entry for it.
  for (int id = 1; id <= 3; ++id) EXPECT_EQ(Stalls().GetDataById(id).id, 0);
}

TEST_F(MarketStalls, AShortStallListLoadsWithClosedStallsAdded) {
  Plant({{"Fangshi", R"({"data":[{"id":1,"lv":3},{"id":2,"lv":1}],"get_time":0})"}});
  // CtorLastCheck is left out on purpose here: the missing third entry has to be there without it.
  Build();
  ASSERT_EQ(Stalls()._Data.data.size(), 3u);
  EXPECT_EQ(Stalls().GetLv(1), 3);
  EXPECT_EQ(Stalls().GetLv(2), 1);
  EXPECT_EQ(Stalls().GetDataById(3).id, 0);
  EXPECT_EQ(Stalls().GetLv(3), 0);
}

TEST_F(MarketStalls, TheRedDotNeedsTheMarketAndAnAffordableStepOfAnOpenGate) {
  Plant({{"Currency", Holding("1000")}});
  Start();
  SystemOpen& open = Module<SystemOpen>(DataEnum::SystemOpen);
  // The helper below indexes the list without a bounds check, so a short list must stop the test
  // here.
  ASSERT_GE(open._data.data.size(), 8u);
  // Every gate starts closed, so each answer below depends only on the gates opened so far.
  open._data.data.assign(open._data.data.size(), false);
  // System numbers start at 1 and the list at 0, hence the minus one.
  auto Open = [&](ESystemType type) { open._data.data[static_cast<size_t>(type) - 1] = true; };
  EXPECT_FALSE(Stalls().CheckRed(""));  // the market is closed
  Open(ESystemType::FangShi);
  EXPECT_FALSE(Stalls().CheckRed(""));  // no stall gate is open
  Open(ESystemType::FangShi_DangPu);
  EXPECT_FALSE(Stalls().CheckRed(""));  // stall 2 costs 5000
  Open(ESystemType::FangShi_KeZhan);
  EXPECT_TRUE(Stalls().CheckRed(""));  // stall 1 costs 1000
  // Opening spends the whole 1000, so from here on the dot can only come from the materials for
  // level 2.
  ASSERT_TRUE(Stalls().OpenFangshi(1));
  EXPECT_FALSE(Stalls().CheckRed(""));  // open, materials missing
  Wallet().AddValue(3001, 2, true);
  EXPECT_TRUE(Stalls().CheckRed(""));
}

// ---- Automatic attack ----

using AutoAttackRules = StallFixture;

TEST_F(AutoAttackRules, ExperienceForThreeLevelsGivesThreeInOneCheck) {
  // The levels cost 10, 20 and 30 experience, 60 in all, which leaves 5 of the 65.
  Plant({{"Currency", Holding("0", "65")}, {"YuQi", R"({"lv":1,"isUnlock":true})"}});
  Start();
  // Writes out what starting left pending, so the pending mark checked later can only come from
  // CheckUpgrade.
  Flush();
  toasts.Clear();
  Auto().CheckUpgrade();
  EXPECT_EQ(Auto().GetLevel(), 4);
  EXPECT_EQ(Exp(), "5");
  EXPECT_EQ(Toasts("yu_qi_upgrade"), 3u);
  EXPECT_TRUE(Pending(DataEnum::YuQi));
  Flush();
  // At the top level the experience piles up: nothing spent, nothing saved.
  Wallet()._Data.data[1]->bigCnt = "500";
  toasts.Clear();
  Auto().CheckUpgrade();
  EXPECT_EQ(Exp(), "500");
  EXPECT_FALSE(Pending(DataEnum::YuQi));
  EXPECT_TRUE(toasts.toasts().empty());
}

TEST_F(AutoAttackRules, ACheckWithoutALevelGainedStillSaves) {
  // One short of the 10 that level 2 costs.
  Plant({{"Currency", Holding("0", "9")}, {"YuQi", R"({"lv":1,"isUnlock":true})"}});
  Start();
  Flush();
  Auto().CheckUpgrade();
  EXPECT_EQ(Auto().GetLevel(), 1);
  EXPECT_TRUE(Pending(DataEnum::YuQi));
}

TEST_F(AutoAttackRules, LockedItHasNoRatesAndSpendsNothing) {
  // With no YuQi document the attack starts locked at level 1. The 65 experience would pay for
  // three levels, so only the lock can hold it back.
  Plant({{"Currency", Holding("0", "65")}});
  Start();
  Flush();
  EXPECT_EQ(Auto().GetYuQiAtkSpeed(), 0.0f);
  EXPECT_EQ(Auto().GetNormalAtkSpeed(), 0.0f);
  Auto().CheckUpgrade();
  EXPECT_EQ(Auto().GetLevel(), 1);
  EXPECT_EQ(Exp(), "65");
  EXPECT_FALSE(Pending(DataEnum::YuQi));
}

TEST_F(AutoAttackRules, UnlockingSpendsStoredExperienceAndTellsTheFight) {
  Plant({{"Currency", Holding("0", "15")}});
  Start();
  // One list shared by the three hooks records their order as well as their number.
  std::vector<std::string> calls;
  DataHooks::StopFinger.Install([&] { calls.push_back("StopFinger"); });
  DataHooks::ShowAlwayPlayerInfo.Install([&] { calls.push_back("ShowAlwayPlayerInfo"); });
  DataHooks::RefreshAtkSpeed.Install([&] { calls.push_back("RefreshAtkSpeed"); });
  Auto().Unlock();
  EXPECT_TRUE(Auto().IsUnlock());
  // Unlocking runs the level check itself: 15 - 10 leaves 5, too little for the 20 of the next
  // level.
  EXPECT_EQ(Auto().GetLevel(), 2);
  EXPECT_EQ(Exp(), "5");
  EXPECT_EQ(calls, (std::vector<std::string>{"StopFinger", "ShowAlwayPlayerInfo", "RefreshAtkSpeed"}));
  EXPECT_EQ(events.Count(CV_EventType::YuQiUnlock), 1u);
  EXPECT_EQ(Toasts("auto_atk_start"), 1u);
  // Level 2: 1.5 normally, 3 in a burst; an artifact adds its whole-number sum to both.
  EXPECT_EQ(Auto().GetYuQiAtkSpeed(), 1.5f);
  // This artifact adds 1: 1.5 becomes 2.5 and the burst's 3 becomes 4. The values are exact in
  // binary, so comparing floats for equality is sound.
  Module<ZhenWuDian>(DataEnum::ZhenWuDian).AddShenQi(2);
  EXPECT_EQ(Auto().GetNormalAtkSpeed(), 2.5f);
  Auto().StartBurst();
  EXPECT_EQ(Auto().GetYuQiAtkSpeed(), 4.0f);
  // The normal rate ignores the running burst, whereas GetYuQiAtkSpeed switches to the burst rate.
  EXPECT_EQ(Auto().GetNormalAtkSpeed(), 2.5f);
}

TEST_F(AutoAttackRules, BurstLengthTicksAndRestarts) {
  Plant({{"YuQi", R"({"lv":1,"isUnlock":true})"}});
  Start();
  // Parameter 10 alone.
  Auto().StartBurst();
  EXPECT_EQ(Auto().GetBurstingReleaseTime(), 10);
  EXPECT_EQ(events.Count(CV_EventType::YuQiBurst), 1u);
  // Three seconds in, a second burst sets ten again rather than adding.
  for (int i = 0; i < 3; ++i) Auto().Update();
  // Each Update takes one second off, without looking at the clock: 10 - 3 = 7.
  EXPECT_EQ(Auto().GetBurstingReleaseTime(), 7);
  Auto().StartBurst();
  EXPECT_EQ(Auto().GetBurstingReleaseTime(), 10);
  int refreshes = 0;
  // Installed after the burst has started, so it counts only the refresh sent when the burst ends.
  DataHooks::RefreshAtkSpeed.Install([&] { ++refreshes; });
  // Two updates more than the burst lasts, to show that the end is announced once and the counter
  // does not run on.
  for (int i = 0; i < 12; ++i) Auto().Update();
  EXPECT_FALSE(Auto().IsInBursting());
  EXPECT_EQ(events.Count(CV_EventType::YuQiBurstDone), 1u);
  EXPECT_EQ(refreshes, 1);

  // Talent 3, privilege 2.7 (truncated to 2) and parameter 10 give 15 s.
  Module<Talent>(DataEnum::Talent).haveTalents[ETalentType::YuQiBurstExtraTime] = 3;
  // Privileges are stored in hundredths, so 270 is 2.7, and 10 + 3 + 2 = 15. Rounding up would
  // give 16.
  Module<TeQuan>(DataEnum::TeQuan).haveTeQuan[ETeQuanType::YuQiBurstTimeExtraAdd] = 270;
  Auto().StartBurst();
  EXPECT_EQ(Auto().GetBurstingReleaseTime(), 15);

  // The burst is not kept: a new process starts without one.
  Flush();
  // The modules are read again from what was just flushed, so the unlock survives and the burst
  // does not.
  PlayerData::ResetAllInit();
  EXPECT_FALSE(Auto().IsInBursting());
  EXPECT_TRUE(Auto().IsUnlock());
}

TEST_F(AutoAttackRules, ExperienceAddedThroughTheCurrencyRaisesTheLevel) {
  Plant({{"YuQi", R"({"lv":1,"isUnlock":true})"}});
  Start();
  // No CheckUpgrade call follows: adding experience triggers it. This line uses the enum overload
  // and the next addition the integer one, so both paths are covered.
  Wallet().AddValue(CurrencyEnum::YuQiEXP, 10, true);
  EXPECT_EQ(Auto().GetLevel(), 2);
  Wallet().AddValue(static_cast<int>(CurrencyEnum::YuQiEXP), 20, true);
  EXPECT_EQ(Auto().GetLevel(), 3);
  EXPECT_EQ(Exp(), "0");
}

// ---- Offline reward ----

class OfflineRewardRules : public StallFixture {
 protected:
  // A LoginTime whose last heartbeat lies `away` seconds before the clock.
  void Away(int64_t away) {
    // The longest absence, 2,522,880,000 seconds, does not fit in 32 bits, but a double holds it
    // exactly.
    const std::string last = TimeTool::TimeToStr(fake().now->AddSeconds(static_cast<double>(-away)));
    Plant({{"LoginTime", R"({"preloginTime":")" + std::string(testing_support::kGoldenClockText) +
                             R"(","lastOnlineTime":")" + last + R"(","curTime":")" + last + R"("})"}});
  }
};

TEST_F(OfflineRewardRules, AnAbsenceCountsBeyondTheStartTimeUpToTheCap) {
  struct Case {
    int64_t stored, away;
    int64_t offlineTime, stored_after;
    bool overLimit;
  };
  // The first 300 seconds do not count: 1000 - 300 = 700. An absence of 250 leaves offlineTime at
  // -50, yet the store does not drop below zero. In the third case 28000 + 2000 = 30000 is cut to
  // 28800.
  const Case cases[] = {
      {0, 250, -50, 0, false},
      {0, 1000, 700, 700, false},
      {28000, 2300, 2000, 28800, true},
      // Decades away: 64-bit seconds, the store capped, the counted seconds saturated.
      {0, int64_t{80} * 365 * 86400, 2147483647, 28800, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.away);
    Away(c.away);
    Plant({{"OfflineReward", R"({"OfflineTime":)" + std::to_string(c.stored) + "}"}});
    // Drops the modules of the previous round, so the documents just planted are read; the absence
    // is added in CtorLastCheck.
    PlayerData::ResetAllInit();
    PlayerData::Instance().CtorLastCheck();
    EXPECT_EQ(Offline().offlineTime, c.offlineTime);
    EXPECT_EQ(Offline().GetOfflineTime(), c.stored_after);
    EXPECT_EQ(Offline()._Data.isOverLimit, c.overLimit);
    EXPECT_TRUE(Pending(DataEnum::OfflineReward));
    // Leaves nothing pending, so the next round's check cannot pass on this round's save.
    Flush();
  }
}

TEST_F(OfflineRewardRules, AnEmptyOrDamagedStampCountsAsNoAbsence) {
  for (const char* stamp : {"", "not a time"}) {
    SCOPED_TRACE(stamp);
    Plant({{"LoginTime", R"({"preloginTime":"","lastOnlineTime":"","curTime":")" + std::string(stamp) + R"("})"},
           {"OfflineReward", R"({"OfflineTime":0})"}});
    PlayerData::ResetAllInit();
    EXPECT_NO_THROW(PlayerData::Instance().CtorLastCheck());
    EXPECT_EQ(Offline().GetOfflineTime(), 0);
    // Zero, not -300: the start time is not subtracted when the stamp gives no absence.
    EXPECT_EQ(Offline().offlineTime, 0);
    Flush();
  }
}

TEST_F(OfflineRewardRules, TheTalentDoublesTheCapAndTheRefreshBase) {
  Plant({{"OfflineReward", R"({"OfflineTime":3600})"}});
  Start();
  struct Case {
    bool talent;
    int cap, refreshes;
  };
  for (Case c : {Case{false, 28800, 5}, Case{true, 57600, 5}}) {
    SCOPED_TRACE(c.talent);
    if (c.talent) Module<Talent>(DataEnum::Talent).haveTalents[ETalentType::OfflineRewardTimeLimit] = 2;
    EXPECT_EQ(Offline().GetOfflineTimeUpLimit(), c.cap);
    // The getters and the stored fields show the last computation, so it has to be repeated after
    // every change of talent or privilege.
    Offline().ComputeReward();
    // 40 x 3600 / 28800, then 80 x 3600 / 57600.
    EXPECT_EQ(Offline().GetOffline_RefreshCnt(), c.refreshes);
    EXPECT_EQ(Offline()._Data.refreshCntReward, c.refreshes);
  }
  // The artifact and privilege factor F: 1 + 0.5 + 0.25.
  Module<ZhenWuDian>(DataEnum::ZhenWuDian).AddShenQi(3);
  // 25 hundredths are 0.25. The two bonuses are added, not multiplied: 1.5 x 1.25 would give 9
  // refreshes instead of 8.
  Module<TeQuan>(DataEnum::TeQuan).haveTeQuan[ETeQuanType::OfflineRewardExtraAdd] = 25;
  Module<Talent>(DataEnum::Talent).haveTalents.clear();
  Offline().ComputeReward();
  // The fraction is dropped only at the end.
  EXPECT_EQ(Offline().GetOffline_RefreshCnt(), 8);  // 1.75 x 40 x 3600 / 28800 = 8.75
}

TEST_F(OfflineRewardRules, TheIdleSilverFollowsTheLevelsMonsterAndTheStallSilverTheIncome) {
  Plant({{"OfflineReward", R"({"OfflineTime":3600})"},
         {"Fangshi", R"({"data":[{"id":1,"lv":2},{"id":2,"lv":1},{}]})"}});
  Start();
  const int64_t power = GlobalFunc::GetAttributeValue(static_cast<int>(EAttribute::Power));
  // With a power of 0 the kills and the expected silver would both be 0, and the comparisons below
  // would prove nothing.
  ASSERT_GT(power, 0);
  // Locked: no idle silver; the stalls (150 a second) and the refreshes still count.
  Offline().ComputeReward();
  EXPECT_EQ(Offline().GetOffline_YuQiReward(), 0);
  EXPECT_EQ(Offline().GetOffline_FangShiReward(), 270000);  // 0.5 x 3600 x 150
  EXPECT_EQ(Offline()._Data.fangshiReward, "270000");
  EXPECT_EQ(Offline().GetOffline_RefreshCnt(), 5);

  // Set directly, since Unlock would also spend experience and call the fight's hooks.
  Auto()._Data.isUnlock = true;  // 1 attack a second
  struct Case {
    int level;
    float defend;        // of the monster against the worn sword
    double perKillTerm;  // silver of one kill with its share of the bounty
  };
  // Level 1: 4 a kill and a bounty of 40 every 10 kills; level 2 has no kill target (kills
  // only) and its monster halves a sword's damage.
  for (Case c : {Case{1, 0.0f, 4.0 + 40.0 / 10.0}, Case{2, 0.5f, 4.0}}) {
    SCOPED_TRACE(c.level);
    Module<Level>(DataEnum::Level)._Data.curLevel = c.level;
    Offline().ComputeReward();
    const float dmg = (1.0f - c.defend) * static_cast<float>(power);
    // Only whole kills count. A power of 10 at level 1 gives 10 x 3600 / 100 = 360 kills and 0.5 x
    // 360 x 8 = 1440 silver; at level 2 it gives 180 kills and 360 silver.
    const double kills = std::floor(static_cast<double>(dmg) * 3600.0 / 100.0);
    // Building an mpz_class from a double cuts off the fraction, so the expected silver is rounded
    // down.
    EXPECT_EQ(Offline().GetOffline_YuQiReward(), mpz_class(0.5 * kills * c.perKillTerm));
    EXPECT_EQ(Offline()._Data.yuqiReward, Offline().GetOffline_YuQiReward().get_str());
  }
}

TEST_F(OfflineRewardRules, TablesThatDivideByNothingGiveNothing) {
  Plant({{"OfflineReward", R"({"OfflineTime":3600})"}});
  Start();
  Auto()._Data.isUnlock = true;
  Module<Level>(DataEnum::Level)._Data.curLevel = 3;  // its monster has hp 0
  Offline().ComputeReward();
  EXPECT_EQ(Offline().GetOffline_YuQiReward(), 0);
  EXPECT_EQ(Offline().GetOffline_RefreshCnt(), 5);

  // A cap of 0: no refreshes, and the store counts as over the cap.
  auto tables = testing_support::FixtureTables("data/tables");
  for (auto& [file, text] : testing_support::FixtureTables("data/stall")) tables[file] = text;
  std::string& params = tables["canshu_cf.json"];
  // Seven characters are the five digits and their two quotes. If the text is not found, replace
  // throws and the test fails instead of running with the old cap.
  params.replace(params.find("\"28800\""), 7, "\"0\"");
  ASSERT_TRUE(testing_support::LoadConfigTables(tables));
  // The tables changed under a running player, so the reward is computed again without a rebuild.
  Offline().ComputeReward();
  EXPECT_EQ(Offline().GetOffline_RefreshCnt(), 0);
  EXPECT_TRUE(Offline()._Data.isOverLimit);
}

TEST_F(OfflineRewardRules, TheClaimPaysHandsOverAndEmptiesTheStore) {
  Plant({{"Currency", Holding("100")}});
  Start();
  // Beyond 64 bits: the stored texts are paid as they stand.
  Offline()._Data = OfflineRewardData{3600, "123456789012345678901234", "1000", 5, true};
  // The shop has a count of its own, so the test compares the difference.
  const int32_t refreshesBefore = Module<Shop>(DataEnum::Shop).GetReleaseRefreshCnt();
  toasts.Clear();
  events.Clear();
  Offline().GetReward();
  // 100 held + 123456789012345678901234 + 1000, with no digit lost.
  EXPECT_EQ(Silver(), "123456789012345678902334");
  EXPECT_EQ(Offline().GetOfflineTime(), 0);
  EXPECT_EQ(Offline()._Data.yuqiReward, "0");
  EXPECT_EQ(Offline()._Data.fangshiReward, "0");
  EXPECT_EQ(Offline()._Data.refreshCntReward, 0);
  EXPECT_FALSE(Offline()._Data.isOverLimit);
  EXPECT_EQ(events.Count(CV_EventType::OfflineRewardGot), 1u);
  EXPECT_EQ(Module<Shop>(DataEnum::Shop).GetReleaseRefreshCnt(), refreshesBefore + 5);
  // An assertion, because the next line indexes the list.
  ASSERT_EQ(toasts.toasts().size(), 2u);
  EXPECT_EQ(toasts.toasts()[0], "get_currency_pz");
  EXPECT_TRUE(Pending(DataEnum::OfflineReward));
}

}  // namespace
