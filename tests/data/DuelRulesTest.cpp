// The rules of the duels and their exchange shop, the invitation stages and the recharge with
// the ingot shop, on the fixture tables of tests/fixtures/data/duel with scripted draws and
// the fake platform's payment.
#include <gtest/gtest.h>

#include <algorithm>

#include "config/HelperMgr.h"
#include "core/CV_EventType.h"
#include "core/UIOpenPanelMgr.h"
#include "core/WidgetHooks.h"
#include "data/Bag.h"
#include "data/ChongZhi.h"
#include "data/Currency.h"
#include "data/DuiJue.h"
#include "data/Equipment.h"
#include "data/SystemOpen.h"
#include "data/Talent.h"
#include "data/TeQuan.h"
#include "data/YaoQingReward.h"
#include "data/ZhenWuDian.h"
#include "engine/scene/GameObject.h"
#include "support/Harness.h"
#include "support/config/ConfigFixture.h"
#include "support/core/EventRecorder.h"
#include "support/core/ToastRecorder.h"
#include "support/data/DataFixture.h"

namespace {
using testing_support::DataFixture;
using testing_support::RandomScript;

// Drives the duel, invitation and recharge modules through the registry and checks balances,
// remaining counts, toasts, events, marquee lines and stored JSON. The tables are merged from
// three folders, where a later folder replaces a file of the same name. Most tests begin with
// Rebuild, which plants documents, builds the registry again and empties the recorders, so that
// the checks see only what the test caused. Chance is fixed by scripted draws, and a payment stays
// open until CompletePayments. Stored text is compared after a Flush, because changes wait until
// then to be written.
std::map<std::string, std::string> DuelTables() {
  auto tables = testing_support::FixtureTables("data/tables");
  for (auto& [file, text] : testing_support::FixtureTables("data/items")) tables[file] = text;
  for (auto& [file, text] : testing_support::FixtureTables("data/duel")) tables[file] = text;
  // The trinket is unique, so a second one may never be bought.
  std::string& items = tables["currency_cf.json"];
  const std::string trinket = R"("re_equip": 3})";
  // When the exact text is absent, find gives npos and replace throws out_of_range, so a changed
  // fixture table stops the setup instead of leaving the trinket without its unique mark.
  items.replace(items.find(trinket), trinket.size(), R"("re_equip": 3, "is_unique": true})");
  return tables;
}

class DuelRules : public DataFixture {
 protected:
  DuelRules() {
    // Throwing from the constructor keeps a test body from running on tables that failed to load.
    if (!testing_support::LoadConfigTables(DuelTables())) throw std::runtime_error("the duel tables did not load");
    StagePanelsAndMarquee();
  }

  // A fresh registry over the documents planted.
  void Rebuild(const std::map<std::string, std::string>& docs = {}) {
    // The order matters: old documents go first, the new ones are planted, and only then is the
    // registry reset so that its modules read them. The Flush writes what the start itself
    // changed, and the recorders are emptied last so that start-up toasts, events and marquee
    // lines are not counted.
    fake().stored.clear();
    Plant(docs);
    PlayerData::ResetAllInit();
    PlayerData::GetCurrency().CtorLastCheck();
    Flush();
    toasts.Clear();
    events.Clear();
    marquee.clear();
  }
  // Artifacts owned and full clears counted by the rebirth hall.
  static std::string HallDoc(const std::string& shenQiList, int passLvCnt) {
    // The list is pasted in as raw JSON, so it must carry its own brackets: "[1]" with 0 gives
    // passLvCnt 0 and shenQiList [1].
    return R"({"passLvCnt":)" + std::to_string(passLvCnt) + R"(,"isCheckTime":true,"shenQiList":)" + shenQiList + "}";
  }
  // These accessors ask the registry on each call, so they still reach the right module after
  // ResetAllInit. A reference taken before a reset must not be used after it.
  DuiJue& Duel() { return Module<DuiJue>(DataEnum::DuiJue); }
  YaoQingReward& Invites() { return Module<YaoQingReward>(DataEnum::YaoQingReward); }
  ChongZhi& Recharge() { return Module<ChongZhi>(DataEnum::ChongZhi); }
  Currency& Cur() { return PlayerData::GetCurrency(); }
  int64_t Held(int id) { return Cur().GetValue(id); }
  void Give(CurrencyEnum id, int amount) { Cur().AddValue(id, mpz_class(amount), true); }
  size_t Raised(CV_EventType type) const { return events.Count(type); }
  // Flushes first, so a change still waiting is included. A document that was never written makes
  // at() throw, which fails the test.
  std::string Stored(const std::string& key) {
    Flush();
    return fake().stored.at(key);
  }

  testing_support::Harness h{testing_support::HarnessOptions{testing_support::FixturePath("data/items")}};
  testing_support::ToastRecorder toasts;
  testing_support::EventRecorder events;
};

// ---- attempts

TEST_F(DuelRules, AttemptsAreSpentFreeThenBonusThenAdvertAndTheLastRefusalShowsNothing) {
  // 2 free (parameter), 6 bonus (two full clears), 3 advert (parameter); no artifact.
  Rebuild({{"ZhenWuDian", HallDoc("[]", 2)}});
  struct Expect {
    int free, bonus, ads;
  };
  // Row i is what remains after duel i + 1. One pool must be empty before the next is touched, so
  // 2 + 6 + 3 attempts give eleven rows.
  const std::vector<Expect> after = {{1, 6, 3}, {0, 6, 3}, {0, 5, 3}, {0, 4, 3}, {0, 3, 3}, {0, 2, 3},
                                     {0, 1, 3}, {0, 0, 3}, {0, 0, 2}, {0, 0, 1}, {0, 0, 0}};
  for (size_t i = 0; i < after.size(); ++i) {
    ASSERT_TRUE(Duel().ExecuteDuiJue()) << "duel " << i + 1;
    EXPECT_EQ(Duel().GetReleaseFreeDuiJueCnt(), after[i].free) << "duel " << i + 1;
    EXPECT_EQ(Duel().GetReleaseCHAddCnt(), after[i].bonus) << "duel " << i + 1;
    EXPECT_EQ(Duel().GetReleaseAdsDuiJueCnt(), after[i].ads) << "duel " << i + 1;
  }
  EXPECT_TRUE(Duel().IsNoAnyCnt());
  Flush();
  // Taken after a Flush, so the comparison below shows that the refused twelfth duel leaves the
  // saved document as it was.
  const std::string before = fake().stored.at("DuiJue");
  EXPECT_FALSE(Duel().ExecuteDuiJue());
  EXPECT_EQ(Duel().GetTotalCnt(), 11);
  EXPECT_EQ(Stored("DuiJue"), before);
  EXPECT_TRUE(toasts.toasts().empty());
}

TEST_F(DuelRules, TheGiveBackArtifactIsDrawnOnlyForASpentAttempt) {
  // Ratio 1: every draw hits, so the free count never falls; one draw per duel.
  Rebuild({{"ZhenWuDian", HallDoc("[1]", 0)}});
  // One draw for each of the three duels; a draw equal to the ratio still counts as a hit.
  RandomScript draws({1.0f, 1.0f, 1.0f});
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(Duel().ExecuteDuiJue());
    EXPECT_EQ(Duel().GetReleaseFreeDuiJueCnt(), 2);
  }
  EXPECT_EQ(Duel().GetTotalCnt(), 3);
  EXPECT_EQ(toasts.toasts(), std::vector<std::string>(3, "神器生效，未消耗次数"));

  // With nothing left the refusal draws nothing and shows nothing.
  Duel()._Data.releaseDuiJueCnt = 0;
  Duel()._Data.releaseCHAddCnt = 0;
  Duel()._Data.releaseAdsDuiJueCnt = 0;
  toasts.Clear();
  // The duels have used up the three 1.0 draws, so this 0.0 is next in line. It works as a marker:
  // if the refusal drew a number, the last check would no longer read it.
  draws.Then({0.0f});
  EXPECT_FALSE(Duel().ExecuteDuiJue());
  EXPECT_TRUE(toasts.toasts().empty());
  EXPECT_EQ(Duel().GetReleaseFreeDuiJueCnt(), 0);
  EXPECT_EQ(engine::Random::value(), 0.0f) << "the scripted draw is still unused";
}

TEST_F(DuelRules, AWinPaysItsRewardDoubledWhenTheArtifactHits) {
  struct Case {
    const char* name;
    std::string shenQi;
    float draw;
    int64_t paid;
    bool doubled;
  };
  // A draw hits when it does not exceed the ratio: 0.75 against 0.5 pays the plain 10, 0.5 against
  // 0.5 pays 20. The case without an artifact gets a draw of 0.0, the lowest there is, so its
  // plain 10 cannot come from an unlucky number.
  const std::vector<Case> cases = {
      {"no artifact", "[]", 0.0f, 10, false},
      {"draw above the ratio 0.5", "[2]", 0.75f, 10, false},
      {"draw at the ratio", "[2]", 0.5f, 20, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Rebuild({{"ZhenWuDian", HallDoc(c.shenQi, 0)}});
    RandomScript draws({c.draw});
    // Starts the flag at the opposite of the expected value, so the duel's end has to write it in
    // both directions.
    Duel().isDoubleReward = !c.doubled;
    Duel().FinishOnceDuiJue(true);
    EXPECT_EQ(Held(5), c.paid);
    EXPECT_EQ(Duel().IsDoubleReward(), c.doubled);
    EXPECT_EQ(Duel().GetWinCnt(), 1);
    std::vector<std::string> shown;
    // The artifact's text comes before the reward's, and the reward toast names the amount after
    // doubling.
    if (c.doubled) shown.push_back("神器生效，奖励翻倍");
    shown.push_back("获得演武令+" + std::to_string(c.paid));
    EXPECT_EQ(toasts.toasts(), shown);
    // A loss after a doubled win clears the flag.
    Duel().FinishOnceDuiJue(false);
    EXPECT_FALSE(Duel().IsDoubleReward());
    EXPECT_EQ(Held(5), c.paid);
  }
}

TEST_F(DuelRules, TheStreakCountsLossesAndTheWinRatioShowsOneDecimal) {
  Rebuild();
  // With no duel fought there is nothing to divide by, and both forms of the ratio must still
  // answer zero.
  EXPECT_EQ(Duel().GetWinRatioShowNumber(), "0.0");
  EXPECT_EQ(Duel().GetWinRatio(), 0.0f);
  for (int i = 0; i < 3; ++i) {
    // Only 2 attempts are free and there is no full clear to give a bonus, so the third duel is
    // paid from the advert attempts.
    ASSERT_TRUE(Duel().ExecuteDuiJue());
    Duel().FinishOnceDuiJue(false);
  }
  EXPECT_EQ(Duel().GetContinueFailCnt(), 3);
  // ExecuteDuiJue counts the duel and FinishOnceDuiJue counts its result. The wins are reported
  // here without starting new duels, so the total stays at 3 while the wins rise to 1 and then 2.
  Duel().FinishOnceDuiJue(true);
  EXPECT_EQ(Duel().GetContinueFailCnt(), 0);
  // 1 win in 3 fought, then 2 in 3.
  EXPECT_EQ(Duel().GetWinRatioShowNumber(), "33.3");
  Duel().FinishOnceDuiJue(true);
  EXPECT_EQ(Duel().GetWinRatioShowNumber(), "66.7");
  EXPECT_NE(Stored("DuiJue").find(R"("totalCnt":3,"winCnt":2)"), std::string::npos);
}

TEST_F(DuelRules, TheBonusIsThreePerFullClearAndStartsAgainEachDay) {
  // A new document: the bonus is -1 until a clear; the hall counts the clear first.
  Rebuild({{"ZhenWuDian", HallDoc("[]", 4)}});
  EXPECT_EQ(Duel()._Data.releaseCHAddCnt, -1);
  Module<ZhenWuDian>(DataEnum::ZhenWuDian).PassLevel();
  // PassLevel raises the planted 4 clears to 5, and 5 * 3 = 15. The -1 is replaced, not added to.
  EXPECT_EQ(Duel()._Data.releaseCHAddCnt, 15);
  EXPECT_NE(Stored("DuiJue").find(R"("releaseCHAddCnt":15)"), std::string::npos);
  // A later clear adds 3 to what is left.
  Duel()._Data.releaseCHAddCnt = 1;
  // Here the count is topped up from what is left, 1 + 3 = 4, and not worked out again from the
  // number of clears.
  Duel().PassAllAddCnt();
  EXPECT_EQ(Duel()._Data.releaseCHAddCnt, 4);

  // 4 clears with every bonus spent: the new day gives 12, the day's free and advert counts.
  Rebuild({{"ZhenWuDian", HallDoc("[]", 4)},
           {"DuiJue", R"({"totalCnt":20,"releaseDuiJueCnt":0,"releaseAdsDuiJueCnt":0,"releaseCHAddCnt":0})"}});
  Duel().NextDay();
  EXPECT_EQ(Duel().GetReleaseCHAddCnt(), 12);
  EXPECT_EQ(Duel().GetReleaseFreeDuiJueCnt(), 2);
  EXPECT_EQ(Duel().GetReleaseAdsDuiJueCnt(), 3);
  EXPECT_EQ(Raised(CV_EventType::FlushRed), 1u);
  EXPECT_NE(Stored("DuiJue").find(R"("releaseCHAddCnt":12)"), std::string::npos);
}

TEST_F(DuelRules, TheDuelTalentAddsAdvertAttemptsOnItsDrawAndEveryDay) {
  Rebuild({{"Talent", R"({"talentIdList":[1],"initTalentState":true})"}});
  Module<Talent>(DataEnum::Talent).CtorLastCheck();
  Module<Talent>(DataEnum::Talent).InitTalent();
  // 3 from the parameter and 2 from the talent make 5. Refilling gives 5 again and not 7, so the
  // talent's share is added to the fresh count rather than to the previous one.
  EXPECT_EQ(Duel().GetReleaseAdsDuiJueCnt(), 5);
  Duel().ReverDuiJueCnt();
  EXPECT_EQ(Duel().GetReleaseAdsDuiJueCnt(), 5);
}

TEST_F(DuelRules, TheRedDotShowsOncePerProcess) {
  Rebuild();
  Module<SystemOpen>(DataEnum::SystemOpen).OpenSystem(ESystemType::DuiJue);
  EXPECT_TRUE(Duel().CheckRed(""));
  // CheckRed only asks, so a second call gives the same answer. RunRed is the call that marks the
  // dot as seen and raises the event.
  EXPECT_TRUE(Duel().CheckRed(""));
  events.Clear();
  EXPECT_FALSE(Duel().RunRed(""));
  EXPECT_EQ(Raised(CV_EventType::FlushRed), 1u);
  EXPECT_FALSE(Duel().CheckRed(""));
  // Looking again raises nothing; a new day's attempts do not bring the dot back.
  EXPECT_FALSE(Duel().RunRed(""));
  Duel().NextDay();
  EXPECT_FALSE(Duel().CheckRed(""));
  // One event comes from the first RunRed and one from NextDay; the second RunRed adds none.
  EXPECT_EQ(Raised(CV_EventType::FlushRed), 2u);
}

// ---- exchange shop

TEST_F(DuelRules, ShopRefusalsChangeNothing) {
  struct Case {
    const char* name;
    int yanWuLing;
    bool fillBag;
    int item, shop;
    std::vector<std::string> shown;
  };
  // Shop entry 101 costs 10, so 9 is one short. The 100 in the other cases rules out the price as
  // the reason for the refusal.
  const std::vector<Case> cases = {
      {"held item, silently", 100, false, 40002, 101, {}},
      {"held unique item, silently as well", 100, false, 50001, 103, {}},
      {"too little YanWuLing", 9, false, 40002, 101, {"演武令不足"}},
      {"full bag", 100, true, 40002, 101, {"背包已满"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Rebuild();
    Give(CurrencyEnum::YanWuLing, c.yanWuLing);
    // Adds as many pieces as the bag has room for, so the purchase finds no free place.
    if (c.fillBag) Cur().AddValue(18001, Module<Bag>(DataEnum::Bag).GetBagCapacity(), true);
    // An empty list of toasts also marks the cases where the item must be owned beforehand, since
    // those are the silent ones.
    const bool preHeld = c.shown.empty();
    if (preHeld) Cur().AddValue(c.item, 1, true);
    Flush();
    toasts.Clear();
    // Both documents are copied after the preparations have been flushed, so a difference later
    // can only come from BuyShop.
    const std::string currency = fake().stored.at("Currency"), duel = fake().stored.at("DuiJue");
    EXPECT_FALSE(Duel().BuyShop(c.item, c.shop));
    EXPECT_EQ(toasts.toasts(), c.shown);
    EXPECT_EQ(Stored("Currency"), currency);
    EXPECT_EQ(Stored("DuiJue"), duel);
    EXPECT_EQ(Raised(CV_EventType::YanWuItemStateChang), 0u);
    EXPECT_TRUE(marquee.empty());
  }
}

TEST_F(DuelRules, APurchasePaysAndOnlyAPrizedItemGoesOnTheMarquee) {
  Rebuild();
  Give(CurrencyEnum::YanWuLing, 35);
  toasts.Clear();
  // The prices are 10 and 20, so 35 falls to 25 and then to 5. Only the second item, 40001,
  // reaches the marquee.
  EXPECT_TRUE(Duel().BuyShop(40002, 101));
  EXPECT_EQ(Held(5), 25);
  EXPECT_EQ(Held(40002), 1);
  EXPECT_TRUE(marquee.empty());
  EXPECT_TRUE(Duel().BuyShop(40001, 102));
  EXPECT_EQ(Held(5), 5);
  EXPECT_EQ(Held(40001), 1);
  EXPECT_EQ(marquee, std::vector<std::string>{"少侠演武兑换获得铁剑"});
  EXPECT_EQ(Raised(CV_EventType::YanWuItemStateChang), 2u);
  ASSERT_EQ(toasts.toasts().size(), 2u);
  EXPECT_NE(toasts.toasts()[1].find("铁剑"), std::string::npos) << toasts.toasts()[1];
}

TEST_F(DuelRules, AHandBackRemovesOnePieceAndPaysNothing) {
  Rebuild();
  Cur().AddValue(40002, 2, true);
  // The argument is the shop entry, not the item: 101 leads to 40002 and 102 to 40001. Two pieces
  // are held so that removing one can be told from removing the whole stock.
  EXPECT_TRUE(Duel().HuiShouYanWuShop(101));
  EXPECT_EQ(Held(40002), 1);
  EXPECT_EQ(Held(5), 0);
  EXPECT_EQ(Raised(CV_EventType::YanWuItemStateChang), 1u);
  // Nothing held: nothing happens, and the answer says so.
  EXPECT_FALSE(Duel().HuiShouYanWuShop(102));
  EXPECT_EQ(Raised(CV_EventType::YanWuItemStateChang), 1u);
}

TEST_F(DuelRules, HandingBackTheWornWeaponTakesItOffFirst) {
  Rebuild();
  // AddValue answers the index of the record, and a weapon is worn by that index, not by its item
  // id. Index 0 means that no weapon is worn.
  const int32_t index = Cur().AddValue(40002, 1, true);
  Equipment& equipment = Module<Equipment>(DataEnum::Equipment);
  equipment.EquipWeapon(index);
  ASSERT_EQ(equipment.GetEquipWeaponIndex(), index);
  // Emptied after equipping, so the single WearEquipChange counted below belongs to the hand-back.
  events.Clear();
  Duel().HuiShouYanWuShop(101);
  EXPECT_EQ(equipment.GetEquipWeaponIndex(), 0);
  EXPECT_EQ(Held(40002), 0);
  EXPECT_EQ(Raised(CV_EventType::WearEquipChange), 1u);
  EXPECT_EQ(Raised(CV_EventType::YanWuItemStateChang), 1u);
  EXPECT_NE(Stored("Equipment").find(R"("equipWeaponIndex":0)"), std::string::npos);
  // Another weapon worn: the hand-back leaves it on.
  const int32_t other = Cur().AddValue(40001, 1, true);
  equipment.EquipWeapon(other);
  Cur().AddValue(40002, 1, true);
  Duel().HuiShouYanWuShop(101);
  EXPECT_EQ(equipment.GetEquipWeaponIndex(), other);
  EXPECT_EQ(Held(40002), 0);
  EXPECT_EQ(Held(40001), 1);
}

TEST_F(DuelRules, APrizedRecordReAddedByTheCurrencyRewritesTheDuelDocument) {
  Rebuild();
  CurrencyItem prized;
  prized.configId = 40001;
  prized.cnt = 1;
  ASSERT_TRUE(Cur().AddValue(prized, true));
  EXPECT_TRUE(Pending(DataEnum::DuiJue));
  // Writes the waiting document and so clears its pending mark. Without this the check on the
  // plain item would still see the mark left by the prized one.
  Flush();
  CurrencyItem plain;
  plain.configId = 40002;
  plain.cnt = 1;
  ASSERT_TRUE(Cur().AddValue(plain, true));
  EXPECT_FALSE(Pending(DataEnum::DuiJue));
}

// ---- invitations

TEST_F(DuelRules, InviteesCountOnceAndTheNewestAreUsedFirst) {
  Rebuild();
  YaoQingReward& inv = Invites();
  inv.SetYaoQingInfos({{11}, {12}, {12}, {13}});
  // The second 12 is dropped and the order of arrival is kept. ExecuteReward relies on that order,
  // as it takes invitees from the end of the list.
  EXPECT_EQ(inv._Data.noRewardIDList, (std::vector<int32_t>{11, 12, 13}));
  // Stage 1 needs 2: 13 and 12 are used, 11 stays.
  ASSERT_TRUE(inv.CheckCurStageFinish());
  inv.ExecuteReward();
  EXPECT_EQ(inv._Data.noRewardIDList, (std::vector<int32_t>{11}));
  EXPECT_EQ(inv._Data.alreadyRewardIDList, (std::vector<int32_t>{13, 12}));
  EXPECT_EQ(inv.GetCurStage(), 2);
  EXPECT_EQ(Held(5), 10);
  EXPECT_EQ(Held(40001), 1);
  // The red sword goes on the marquee.
  EXPECT_EQ(marquee, std::vector<std::string>{"少侠邀请好友获得铁剑"});
  EXPECT_EQ(Raised(CV_EventType::YaoQingRewardGot), 1u);
  // Reported again, a used id and a held one count nothing.
  inv.SetYaoQingInfos({{11}, {12}, {13}});
  EXPECT_EQ(inv.GetCurProcess(), 1);
  // The set is rebuilt from the saved lists.
  Flush();
  PlayerData::ResetAllInit();
  // 13 is now known only from the saved list of used ids and is refused, while 14 is new and joins
  // the saved 11.
  Invites().SetYaoQingInfos({{13}, {14}});
  EXPECT_EQ(Invites()._Data.noRewardIDList, (std::vector<int32_t>{11, 14}));
}

TEST_F(DuelRules, AfterTheLastStageEverythingIsDone) {
  Rebuild();
  YaoQingReward& inv = Invites();
  inv.SetYaoQingInfos({{1}, {2}, {3}, {4}, {5}});
  for (int stage = 1; stage <= 3; ++stage) {
    EXPECT_FALSE(inv.CheckAllFinish());
    inv.ExecuteReward();
  }
  EXPECT_TRUE(inv.CheckAllFinish());
  // The stage number moves one past the last of the three stages. Stage 1 used two invitees and
  // the other two stages together used two more, which leaves one of the five.
  EXPECT_EQ(inv.GetCurStage(), 4);
  EXPECT_EQ(inv.GetCurProcess(), 1);
  EXPECT_EQ(Held(12), 5);
  EXPECT_EQ(Held(18001), 2);
  // Nothing more to pay.
  inv.ExecuteReward();
  EXPECT_EQ(inv.GetCurStage(), 4);
  EXPECT_EQ(inv.GetCurProcess(), 1);
}

TEST_F(DuelRules, TooFewInviteesPayNothingAndKeepTheStage) {
  Rebuild();
  YaoQingReward& inv = Invites();
  inv.SetYaoQingInfos({{7}});
  Flush();
  // Copied before the failed claim, so that both documents can be shown to stay the same.
  const std::string currency = fake().stored.at("Currency"), invites = fake().stored.at("YaoQingReward");
  log.Clear();
  // Stage 1 needs two invitees and only one is there. The claim is refused as a whole: the invitee
  // stays unused, the player sees a toast and the log names both numbers.
  inv.ExecuteReward();
  EXPECT_EQ(inv.GetCurStage(), 1);
  EXPECT_EQ(inv._Data.noRewardIDList, std::vector<int32_t>{7});
  EXPECT_EQ(Stored("Currency"), currency);
  EXPECT_EQ(Stored("YaoQingReward"), invites);
  EXPECT_EQ(toasts.toasts(), std::vector<std::string>{"领取出错，请向我们反馈"});
  EXPECT_TRUE(log.Contains("邀请人数数量错误,当前未领取人数1,当前需要消耗数量2"));
  EXPECT_EQ(Raised(CV_EventType::YaoQingRewardGot), 0u);
  EXPECT_TRUE(marquee.empty());
}

TEST_F(DuelRules, TheOpeningDelayIsZeroAtEveryStartAndTheInviteListComesFromThePlatform) {
  Plant({{"YaoQingReward", R"({"alreadyFinishStage":1,"noRewardIDList":[3],"releaseOpenDay":5})"}});
  Build();
  EXPECT_TRUE(Invites().IsOpen());
  // The planted document says 5, so the 0 shows that a saved delay does not survive the start.
  EXPECT_EQ(Invites()._Data.releaseOpenDay, 0);
  // As the invitation panel asks: a late answer finds the module through the registry.
  fake().invitees = {3, 4};
  fake().inviteAnswer = FakePlatform::Answer::Later;
  PlatformMgr::Instance().GetInviteInfo([](std::shared_ptr<std::vector<YaoQingInfo>> list) {
    // The list can be null or empty, and the answer can come after the registry is gone. Each of
    // these is passed over without touching a module.
    if (list && !list->empty() && PlayerData::HasInstance())
      PlayerData::GetDataForId<YaoQingReward>(DataEnum::YaoQingReward).SetYaoQingInfos(*list);
  });
  // While the answer is held back, only the saved invitee 3 counts. The answer names 3 again,
  // which adds nothing, and 4, which is new.
  EXPECT_EQ(Invites().GetCurProcess(), 1);
  fake().FlushAnswers();
  EXPECT_EQ(Invites()._Data.noRewardIDList, (std::vector<int32_t>{3, 4}));
}

// ---- recharge and ingot shop

TEST_F(DuelRules, ATierPaysOnlyOnceThePaymentCompletesAndDoubleTheFirstTime) {
  Rebuild();
  int finished = 0;
  // A success adds 1 and a failure 100, so the sum shows both how often the callback ran and with
  // which result.
  auto finish = [&finished](bool ok) { finished += ok ? 1 : 100; };
  Recharge().PayOnChongZhiShop(1, finish);
  // The platform is asked at once, but until it answers there is no pay-out, no toast, no callback
  // and no document waiting to be saved.
  EXPECT_EQ(fake().payments, std::vector<int32_t>{6});
  Flush();
  EXPECT_EQ(Held(12), 0);
  EXPECT_TRUE(Recharge().IsHaveDoubleReward(1));
  EXPECT_FALSE(Pending(DataEnum::ChongZhi));
  EXPECT_TRUE(toasts.toasts().empty());
  EXPECT_EQ(finished, 0);

  fake().CompletePayments();
  // The tier's 60 ingots are doubled on the first purchase; its 60 privilege experience is not.
  EXPECT_EQ(Held(12), 120);
  EXPECT_EQ(Held(11), 60);
  EXPECT_FALSE(Recharge().IsHaveDoubleReward(1));
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(toasts.toasts(), (std::vector<std::string>{"获得金元宝+120", "获得特权经验+60", "充值成功"}));

  toasts.Clear();
  Recharge().PayOnChongZhiShop(1, finish);
  // The first-time doubling is used up, so this payment adds the plain 60 to the 120 already held.
  fake().CompletePayments();
  EXPECT_EQ(Held(12), 180);
  // 120 experience: the currency raised the privilege to level 1 (100) and 20 are left.
  EXPECT_EQ(Module<TeQuan>(DataEnum::TeQuan).GetTeQuanLv(), 1);
  EXPECT_EQ(Held(11), 20);
  EXPECT_EQ(finished, 2);
  // The level-up toast stands before the experience toast, because the level rises while the
  // currency is still being added.
  EXPECT_EQ(toasts.toasts(),
            (std::vector<std::string>{"获得金元宝+60", "tequan_lv_upgrade", "获得特权经验+60", "充值成功"}));
  EXPECT_NE(Stored("ChongZhi").find(R"("chongZhiShopId":[1])"), std::string::npos);
}

TEST_F(DuelRules, ALatePaymentAnswerReachesTheModuleOfTheRegistryThen) {
  Rebuild();
  // No callback is given, so completing the payment also has to work without one.
  Recharge().PayOnChongZhiShop(2, nullptr);
  // The registry is built anew before the platform answers.
  PlayerData::ResetAllInit();
  fake().CompletePayments();
  EXPECT_EQ(Held(12), 600);
  EXPECT_FALSE(Recharge().IsHaveDoubleReward(2));
  // No experience in the tier: no "+0" shown.
  EXPECT_EQ(toasts.toasts(), (std::vector<std::string>{"获得金元宝+600", "充值成功"}));
  // Without a registry at all the answer does nothing.
  Recharge().PayOnChongZhiShop(2, nullptr);
  PlayerData::ResetInstance();
  // The payment is still open when the registry goes away. Its answer must not build a new
  // registry, which the last check would notice.
  fake().CompletePayments();
  EXPECT_FALSE(PlayerData::HasInstance());
}

TEST_F(DuelRules, TheIngotShopKeepsItsDailyLimits) {
  Rebuild();
  Give(CurrencyEnum::JinYuanBao, 1000);
  toasts.Clear();
  EXPECT_TRUE(Recharge().BuyOnYuanBaoShop(1));
  EXPECT_TRUE(Recharge().BuyOnYuanBaoShop(1));
  EXPECT_EQ(Recharge().GetYuanBaoShopBuyCnt(1), 2);
  Flush();
  const std::string before = fake().stored.at("Currency");
  EXPECT_FALSE(Recharge().BuyOnYuanBaoShop(1));
  EXPECT_EQ(toasts.toasts().back(), "今日已达购买上限");
  EXPECT_EQ(Stored("Currency"), before);
  // Two purchases at 10 ingots each; the refused third costs nothing.
  EXPECT_EQ(Held(12), 980);
  EXPECT_EQ(Held(18001), 2);
  // Limit 0 never refuses for its count.
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(Recharge().BuyOnYuanBaoShop(2));
  EXPECT_EQ(Held(13), 10);
  // Two purchases of entry 1 and five of entry 2 make seven events, so the refusal raised none.
  EXPECT_EQ(Raised(CV_EventType::YuanBaoShopItemStateChange), 7u);
  // The day change starts every count again.
  Recharge().NextDay();
  EXPECT_EQ(Recharge().GetYuanBaoShopBuyCnt(1), 0);
  // The records of purchases are removed, not set to zero, which is why the whole document is
  // compared.
  EXPECT_EQ(Stored("ChongZhi"), R"({"chongZhiShopId":[],"yuanBaoShopBuyInfos":[]})");
  EXPECT_TRUE(Recharge().BuyOnYuanBaoShop(1));
  EXPECT_NE(Stored("ChongZhi").find(R"({"shopId":1,"buyCnt":1})"), std::string::npos);
}

TEST_F(DuelRules, TooFewIngotsAreRefusedWithTheShortageText) {
  Rebuild();
  // The entry costs 10, so this is one ingot short. The refusal must also leave the daily count at
  // 0, or a failed try would use up part of the limit.
  Give(CurrencyEnum::JinYuanBao, 9);
  toasts.Clear();
  EXPECT_FALSE(Recharge().BuyOnYuanBaoShop(1));
  EXPECT_EQ(toasts.toasts(), std::vector<std::string>{"金元宝不足"});
  EXPECT_EQ(Held(12), 9);
  EXPECT_EQ(Recharge().GetYuanBaoShopBuyCnt(1), 0);
}

TEST_F(DuelRules, TheResetItemNeedsAnArtifactAndResetsThem) {
  Rebuild();
  Give(CurrencyEnum::JinYuanBao, 100);
  toasts.Clear();
  // The player has enough ingots, so the refusal comes from the missing artifact alone and must
  // happen before the price is taken.
  EXPECT_FALSE(Recharge().BuyOnYuanBaoShop(3));
  EXPECT_EQ(toasts.toasts(), std::vector<std::string>{"尚无神器"});
  EXPECT_EQ(Held(12), 100);

  Rebuild({{"ZhenWuDian", HallDoc("[1]", 0)}});
  Give(CurrencyEnum::JinYuanBao, 100);
  // With one artifact owned the same purchase goes through: it costs 50 of the 100 ingots, removes
  // the artifact and counts once towards the day.
  EXPECT_TRUE(Recharge().BuyOnYuanBaoShop(3));
  EXPECT_EQ(Module<ZhenWuDian>(DataEnum::ZhenWuDian).GetShenQiNum(), 0);
  EXPECT_EQ(Held(4), 0) << "the first artifact refunds nothing";
  EXPECT_EQ(Held(40310), 0);
  EXPECT_EQ(Held(12), 50);
  EXPECT_EQ(Recharge().GetYuanBaoShopBuyCnt(3), 1);
}

}  // namespace
