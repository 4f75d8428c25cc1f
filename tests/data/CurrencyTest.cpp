// The currency and item rules on the item fixture tables: adds, subtractions, automatic use,
// their events, saves and toasts, exact big amounts, the rebirth carry-over and the load.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "config/ConfigHooks.h"
#include "core/PlatformMgr.h"
#include "engine/scene/GameObject.h"
#include "data/Bag.h"
#include "data/LingLongTa.h"
#include "data/Shop.h"
#include "data/SystemOpen.h"
#include "data/WuXue.h"
#include "data/ZhenWuDian.h"
#include "support/data/ItemsFixture.h"

namespace {
using testing_support::GoldenDocument;
using E = CV_EventType;

// Pieces have one record each with cnt 1, while an amount such as silver is a single record with
// its number in bigCnt. The two helpers look at those records beneath GetValue.
class CurrencyRules : public testing_support::ItemsFixture {
 protected:
  CurrencyRules() {
    // The documents go in before Build, since the load reads them. The save is flushed and the
    // recorders are cleared last, because loading may leave traces that a test would take for its
    // own.
    PlantGoldens();
    Build().CtorLastCheck();
    SavedAndFlush(DataEnum::Currency);
    events.Clear();
    toasts.Clear();
  }
  int Records(int configId) {
    int n = 0;
    for (const auto& r : Cur().GetAllItems()) n += r->configId == configId;
    return n;
  }
  // Reads the stored text itself, so a record that holds "0" can be told from a missing record,
  // which gives "(none)".
  std::string Amount(CurrencyEnum em) {
    for (const auto& r : Cur().GetAllItems())
      if (r->configId == static_cast<int>(em)) return r->bigCnt;
    return "(none)";
  }
};

TEST_F(CurrencyRules, NothingToAddOrTakeRaisesNothingAndSavesNothing) {
  Currency& c = Cur();
  EXPECT_FALSE(c.AddValue(CurrencyEnum::YinLiang, mpz_class(0), true));
  EXPECT_FALSE(c.AddValue(CurrencyEnum::YinLiang, mpz_class(-5), true));
  EXPECT_EQ(c.AddValue(18001, 0, true), -1);
  EXPECT_EQ(c.AddValue(18001, -3, true), -1);
  // Id 1 is silver and 40020 is an item used at once, so the refusal has to come before the count
  // is passed on to the amount or turned into a reward.
  EXPECT_EQ(c.AddValue(1, 0, true), -1);
  EXPECT_EQ(c.AddValue(40020, -1, true), -1);
  EXPECT_FALSE(c.SubValue(18001, 0, true));
  EXPECT_FALSE(c.SubValue(1, -2, true));
  EXPECT_FALSE(c.SubValue(CurrencyEnum::YinLiang, mpz_class(0), true));
  EXPECT_TRUE(events.events().empty());
  EXPECT_TRUE(toasts.toasts().empty());
  EXPECT_FALSE(SavedAndFlush(DataEnum::Currency));
  EXPECT_EQ(fake().stored.at("Currency"), GoldenDocument("Currency"));
}

TEST_F(CurrencyRules, PiecesGetConsecutiveIndexesAndTheNewestGoFirst) {
  Currency& c = Cur();
  const int32_t last = c.AddValue(18001, 3, true);
  EXPECT_EQ(last, 19);  // the golden document gives out 17 indexes; 17, 18, 19 follow
  std::vector<int32_t> indexes;
  for (const auto& r : c.GetAllItems())
    if (r->configId == 18001) {
      indexes.push_back(r->index);
      EXPECT_EQ(r->cnt, 1);
      EXPECT_TRUE(r->isNew);
      EXPECT_EQ(r->bigCnt, "0");
    }
  EXPECT_EQ(indexes, (std::vector<int32_t>{17, 18, 19}));
  EXPECT_EQ(c.GetValue(18001), 3);
  EXPECT_EQ(c.GetAllBagItemNum(), 3);
  EXPECT_TRUE(SavedAndFlush(DataEnum::Currency));
  // Two of 17, 18 and 19 go, starting from the highest index, so 17 is the one left. A removed
  // index answers id 0.
  EXPECT_TRUE(c.SubValue(18001, 2, true));
  EXPECT_EQ(c.GetValue(18001), 1);
  EXPECT_EQ(c.GetItemIdWithIndex(17), 18001);
  EXPECT_EQ(c.GetItemIdWithIndex(18), 0);
  EXPECT_EQ(c.GetItemIdWithIndex(19), 0);
  EXPECT_EQ(c.GetAllBagItemNum(), 1);
  // Asking for more than is held takes what there is and still answers true.
  EXPECT_TRUE(c.SubValue(18001, 5, true));
  EXPECT_EQ(c.GetValue(18001), 0);
  EXPECT_TRUE(SavedAndFlush(DataEnum::Currency));
  EXPECT_EQ(fake().stored.at("Currency"), c.DocumentText());
}

TEST_F(CurrencyRules, ItemsUsedAtOnceBecomeTheirRewardWithAGainToast) {
  struct Case {
    int id, count;
    int silver;                  // silver afterwards
    int ore, refresh;            // pieces of 18001 afterwards, and the shop's refreshes gained
    std::vector<std::string> toasts;
  };
  // Counts multiply through the reward: 5 of 40020 at 2 silver make 10, 2 of 40021 at 3 ore make
  // 6, and one 40022 becomes two bags, hence 4 silver.
  const Case cases[] = {
      {40020, 5, 10, 0, 0, {"获得银两+10"}},
      // An item reward is named once, then added as a count (itself not used at once).
      {40021, 2, 0, 6, 0, {"获得<#519d2d>铁矿</color>"}},
      // A reward used at once in turn: two bags of 2 silver each.
      {40022, 1, 4, 0, 0, {"获得<#5679ff>银两袋</color>", "获得银两+4"}},
      {40201, 3, 0, 0, 3, {}},
      {40310, 1, 0, 0, 0, {}},  // the artifact reset item is never added
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.id);
    // Reloading from the stored documents drops what the row before gained; the second row expects
    // 0 silver right after the first made 10.
    PlayerData::ResetAllInit().CtorLastCheck();
    toasts.Clear();
    const int32_t refreshes = PlayerData::GetDataForId<Shop>(DataEnum::Shop).GetReleaseRefreshCnt();
    // An item that is used at once leaves no piece behind, so there is no index to return and the
    // answer is -1 even where the add took effect.
    EXPECT_EQ(Cur().AddValue(k.id, k.count, true), -1);
    EXPECT_EQ(Records(k.id), 0);
    EXPECT_EQ(Cur().GetValue(CurrencyEnum::YinLiang), k.silver);
    EXPECT_EQ(Cur().GetValue(18001), k.ore);
    // Refresh tokens turn into the shop's refreshes at once.
    EXPECT_EQ(Cur().GetValue(CurrencyEnum::ShopRefreshCnt), 0);
    EXPECT_EQ(PlayerData::GetDataForId<Shop>(DataEnum::Shop).GetReleaseRefreshCnt() - refreshes, k.refresh);
    EXPECT_EQ(toasts.toasts(), k.toasts);
  }
}

TEST_F(CurrencyRules, EachOperationRaisesItsEvents) {
  Currency& c = Cur();
  c.AddValue(18001, 1, false);
  const int32_t piece = c.AddValue(40001, 1, false);
  c.AddValue(CurrencyEnum::YinLiang, mpz_class(100), false);
  events.Clear();
  struct Case {
    const char* what;
    std::function<void()> run;
    std::vector<E> expected;
  };
  // The rows run in order on one module with no reload between them, so a row can rely on what
  // came before; moving one may change what later rows find.
  const std::vector<Case> cases = {
      {"amount of silver", [&] { c.AddValue(CurrencyEnum::YinLiang, mpz_class(5), true); }, {E::FlushCurrency}},
      {"amount of id 6", [&] { c.AddValue(CurrencyEnum::JianXin, mpz_class(5), true); }, {E::FlushCurrency, E::FlushRed}},
      {"amount of id 11", [&] { c.AddValue(CurrencyEnum::TeQuanEXP, mpz_class(5), true); }, {E::FlushCurrency, E::FlushRed}},
      {"amount of id 12", [&] { c.AddValue(CurrencyEnum::JinYuanBao, mpz_class(5), true); }, {E::FlushCurrency}},
      // Not used at once (a red dot), the inner amount add, then the count add's own.
      {"count of silver", [&] { c.AddValue(1, 5, true); }, {E::FlushRed, E::FlushCurrency, E::FlushCurrency}},
      {"count of id 6", [&] { c.AddValue(6, 5, true); }, {E::FlushRed, E::FlushCurrency, E::FlushRed, E::FlushCurrency}},
      {"count of a material", [&] { c.AddValue(18001, 2, true); }, {E::FlushRed, E::FlushCurrency, E::FlushRed}},
      {"count of a trinket", [&] { c.AddValue(50001, 1, true); },
       {E::FlushRed, E::FlushCurrency, E::FlushRed, E::FlushAttribute}},
      // Used at once: no red dot of its own; the silver reward is a count add.
      {"count used at once", [&] { c.AddValue(40020, 1, true); }, {E::FlushRed, E::FlushCurrency, E::FlushCurrency}},
      {"taking pieces", [&] { c.SubValue(18001, 1, true); }, {}},
      {"taking an amount", [&] { c.SubValue(CurrencyEnum::YinLiang, mpz_class(1), true); }, {E::FlushCurrency}},
      {"taking silver by id", [&] { c.SubValue(1, 1, true); }, {E::FlushCurrency, E::FlushCurrency}},
      {"removing one piece", [&] { c.SubValueWithIndex(piece); }, {E::FlushRed, E::FlushCurrency}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    k.run();
    // Only these three kinds are compared, with their order and repeats. Taking them also leaves
    // the recorder empty for the next row, which is why the loop has no Clear.
    EXPECT_EQ(TakeEvents({E::FlushCurrency, E::FlushRed, E::FlushAttribute}), k.expected);
    // A save is due even after taking pieces, which raises none of the watched events: a view that
    // waits for one of them would not learn of that change.
    EXPECT_TRUE(SavedAndFlush(DataEnum::Currency));
  }
  EXPECT_FALSE(c.SubValueWithIndex(piece));
  EXPECT_TRUE(events.events().empty());
}

TEST_F(CurrencyRules, TokensAndWoodOpenTheirTipsUntilTheirFeatureIsReached) {
  auto& open = PlayerData::GetDataForId<SystemOpen>(DataEnum::SystemOpen);
  auto& hall = PlayerData::GetDataForId<ZhenWuDian>(DataEnum::ZhenWuDian);
  struct Case {
    bool hallOpen;
    int passLvCnt;
    std::vector<std::string> panels;
  };
  // The two tips hang on separate conditions: the token's shows while the hall is closed, the
  // wood's while passLvCnt is 0. The third row shows that one clear silences the wood alone.
  const Case cases[] = {
      {false, 0, {"UIZhenWuGetTipPanel", "UIJianMuGetTipPanel"}},
      {true, 0, {"UIJianMuGetTipPanel"}},
      {false, 1, {"UIZhenWuGetTipPanel"}},
      {true, 2, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.hallOpen) + " " + std::to_string(k.passLvCnt));
    // Feature ids start at 1 but list positions at 0.
    open._data.data.at(static_cast<size_t>(ESystemType::ZhenWuDian) - 1) = k.hallOpen;
    hall._Data.passLvCnt = k.passLvCnt;
    Cur().AddValue(CurrencyEnum::ZhenWuFu, mpz_class(1), true);
    Cur().AddValue(CurrencyEnum::JianMu, mpz_class(1), true);
    h.Step(1.0f / 60, 3);
    EXPECT_EQ(OpenPanels(), k.panels);
    for (const std::string& name : OpenPanels())
      engine::GameObject::Destroy(engine::GameObject::Find("Canvas/OpenPanelMgr/" + name));
    h.Step();
  }
}

TEST_F(CurrencyRules, TakingMoreThanIsHeldLeavesZeroAndNothingIsTakenWithoutARecord) {
  Currency& c = Cur();
  c.AddValue(CurrencyEnum::YinLiang, mpz_class(300), true);
  // A true answer does not mean the full amount was there: 301 from 300 succeeds and stops at 0
  // instead of -1. A caller that must charge the whole price has to ask CheckCnt first.
  EXPECT_TRUE(c.SubValue(CurrencyEnum::YinLiang, mpz_class(301), true));
  EXPECT_EQ(Amount(CurrencyEnum::YinLiang), "0");
  // Reputation has no record after a rebirth: nothing to take, nothing created.
  Plant({{"Currency", R"({"data":[{"configId":1,"index":0,"bigCnt":"5"}],"index":1})"}});
  PlayerData::ResetAllInit().CtorLastCheck();
  SavedAndFlush(DataEnum::Currency);
  events.Clear();
  EXPECT_FALSE(Cur().SubValue(CurrencyEnum::ShengWang, mpz_class(1), true));
  EXPECT_EQ(Amount(CurrencyEnum::ShengWang), "(none)");
  EXPECT_TRUE(events.events().empty());
  EXPECT_FALSE(SavedAndFlush(DataEnum::Currency));
}

TEST_F(CurrencyRules, AmountsBeyondSixtyFourBitsStayExact) {
  // Far above the 64-bit limit of about 9.2 * 10^18 and beyond what a double holds exactly, so a
  // detour through either type would change the digits.
  const mpz_class big("1000000000000000000000000000000");  // 10^30
  Currency& c = Cur();
  ASSERT_TRUE(c.AddValue(CurrencyEnum::YinLiang, big, true));
  ASSERT_TRUE(c.AddValue(CurrencyEnum::YinLiang, big, true));
  EXPECT_EQ(c.GetValue(CurrencyEnum::YinLiang), mpz_class(2 * big));
  EXPECT_TRUE(c.CheckCnt(CurrencyEnum::YinLiang, mpz_class(2 * big)));
  EXPECT_FALSE(c.CheckCnt(CurrencyEnum::YinLiang, mpz_class(2 * big + 1)));
  // 2 * 10^30 less (10^30 - 1) leaves 10^30 + 1; the final 1 is the digit that rounding would
  // lose.
  ASSERT_TRUE(c.SubValue(CurrencyEnum::YinLiang, mpz_class(big - 1), true));
  EXPECT_EQ(Amount(CurrencyEnum::YinLiang), "1000000000000000000000000000001");
  // The plain id form returns 64 bits and stops at the maximum rather than wrapping. CheckCnt by
  // id still answers true for that maximum, since the real amount is larger.
  EXPECT_EQ(c.GetValue(1), std::numeric_limits<int64_t>::max());
  EXPECT_TRUE(c.CheckCnt(1, std::numeric_limits<int64_t>::max()));
  Flush();
  PlayerData::ResetAllInit().CtorLastCheck();
  EXPECT_EQ(Cur().GetValue(CurrencyEnum::YinLiang), mpz_class(big + 1));
  EXPECT_EQ(Amount(CurrencyEnum::YinLiang), "1000000000000000000000000000001");
  // A double converts by truncation.
  EXPECT_TRUE(Cur().AddValue(CurrencyEnum::ShengWang, mpz_class(2.9), true));
  EXPECT_EQ(Cur().GetValue(CurrencyEnum::ShengWang), 2);
}

TEST_F(CurrencyRules, ARebirthCarriesTokensRedPiecesAndRedArtsIntoANewRun) {
  Plant({{"Currency",
          R"({"data":[{"configId":1,"index":0,"bigCnt":"300"},{"configId":2,"index":1,"bigCnt":"50"},)"
          R"({"configId":4,"index":2,"bigCnt":"5"},{"configId":12,"index":3,"bigCnt":"7"},)"
          R"({"configId":40001,"index":20,"cnt":1},{"configId":40001,"index":21,"cnt":1},)"
          R"({"configId":40002,"index":22,"cnt":1},{"configId":40002,"index":23,"cnt":1},{"configId":40002,"index":24,"cnt":1}],"index":25})"},
         {"WuXue", R"({"jian":[{"id":30020,"lv":3}],"learnRedWuXue":[30020]})"},
         {"LingLongTa", R"({"list":[{"slotId":1,"saveItem":{"configId":40002,"index":40,"cnt":1}}]})"},
         {"Bag", R"({"bagLv":3})"}});
  PlayerData::ResetAllInit().CtorLastCheck();
  PlayerData::Instance().Restart();
  Flush();
  Currency& c = Cur();
  // Silver is not carried over: the 300 are replaced by a starting 100000. The 5 tokens become 6,
  // the 7 of id 12 stay, and reputation loses its record altogether.
  EXPECT_EQ(c.GetValue(CurrencyEnum::YinLiang), 100000);
  EXPECT_EQ(c.GetValue(CurrencyEnum::ZhenWuFu), 6);
  EXPECT_EQ(c.GetValue(CurrencyEnum::JinYuanBao), 7);
  EXPECT_EQ(Amount(CurrencyEnum::ShengWang), "(none)");
  // Both pieces of 40001 survive, the three held pieces of 40002 do not. The learned art 30020
  // comes back as one piece, which makes 2 + 1 = 3 in the bag.
  EXPECT_EQ(c.GetValue(40001), 2);
  EXPECT_EQ(c.GetValue(40002), 0);
  EXPECT_EQ(c.GetValue(30020), 1);
  EXPECT_EQ(c.GetAllBagItemNum(), 3);
  // Every index is new and above the tower's piece (40): no piece can take a stored one's index.
  for (const auto& r : c.GetAllItems()) EXPECT_GT(r->index, 40) << r->configId;
  // Silver gets the first free index: the tower's 40 is the highest in use before the rebirth,
  // above the document's own 25, so numbering goes on at 41.
  for (const auto& r : c.GetAllItems()) {
    if (r->configId == static_cast<int>(CurrencyEnum::YinLiang)) {
      EXPECT_EQ(r->index, 41);
    }
  }
  // The list that holds the rewards over the restart has to end up empty, or a later load could
  // hand them out again; the reload below still finds 6 tokens and one art.
  EXPECT_TRUE(c._Data.restartRewards.empty());
  EXPECT_EQ(fake().stored.at("WuXue"), GoldenDocument("WuXue"));
  EXPECT_EQ(fake().stored.at("Currency"), c.DocumentText());
  EXPECT_EQ(PlayerData::GetDataForId<Bag>(DataEnum::Bag).GetBagLv(), 1);
  // The next load keeps the carried-over run.
  PlayerData::ResetAllInit().CtorLastCheck();
  EXPECT_EQ(Cur().GetValue(CurrencyEnum::ZhenWuFu), 6);
  EXPECT_EQ(Cur().GetValue(30020), 1);
}

TEST_F(CurrencyRules, TheRunningIndexIsRaisedAboveEveryHeldAndStoredIndexAtLoad) {
  // The stored counter says 3, but a held piece has 9 and the tower's has 12, so the next index is
  // 12 + 1 = 13. Going on from 3 would in time give two pieces the same index.
  Plant({{"Currency", R"({"data":[{"configId":1,"index":0,"bigCnt":"1"},{"configId":18001,"index":9,"cnt":1}],"index":3})"},
         {"LingLongTa", R"({"list":[{"slotId":1,"saveItem":{"configId":40002,"index":12,"cnt":1}}]})"}});
  PlayerData::ResetAllInit().CtorLastCheck();
  EXPECT_EQ(Cur().AddValue(18001, 1, true), 13);
  // Without the tower's piece the highest index is 9, so 10 follows. The piece added above was not
  // flushed, so the planted currency document is loaded again.
  Plant({{"LingLongTa", R"({"list":[]})"}});
  PlayerData::ResetAllInit().CtorLastCheck();
  EXPECT_EQ(Cur().AddValue(18001, 1, true), 10);
}

TEST_F(CurrencyRules, RecordsThatLoadOnlyInPartAreKeptAsideAndLogged) {
  struct Case {
    const char* stored;
    const char* logged;
    std::vector<int> ids;  // the records that load
  };
  // An unknown configId costs only its own record, while an amount that is no number or is
  // negative keeps the record; either way the load goes on with the rest.
  const Case cases[] = {
      {R"({"data":[{"configId":1,"index":0,"bigCnt":"7"},{"configId":99999,"index":1,"cnt":1},{"configId":18001,"index":2,"cnt":1}],"index":3})",
       "99999", {1, 18001}},
      {R"({"data":[{"configId":1,"index":0,"bigCnt":"12a"},{"configId":2,"index":1,"bigCnt":"8"}],"index":2})",
       "\"12a\"", {1, 2}},
      {R"({"data":[{"configId":1,"index":0,"bigCnt":"-4"}],"index":1})", "\"-4\"", {1}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.stored);
    fake().stored.clear();
    PlantGoldens();
    Plant({{"Currency", k.stored}});
    log.Clear();
    PlayerData::ResetAllInit().CtorLastCheck();
    // The stored text is copied unchanged, including the parts that did load, so nothing is lost
    // when the module later saves its reduced document under the original key.
    EXPECT_EQ(fake().stored.at("Currency_unreadable_1"), k.stored);
    EXPECT_TRUE(log.Contains(k.logged, engine::LogLevel::Warning));
    EXPECT_TRUE(log.Contains("Currency_unreadable_1", engine::LogLevel::Warning));
    std::vector<int> ids;
    for (const auto& r : Cur().GetAllItems()) ids.push_back(r->configId);
    EXPECT_EQ(ids, k.ids);
  }
  // The amount that was no number reads 0; the other amounts stay.
  fake().stored.clear();
  PlantGoldens();
  Plant({{"Currency", cases[1].stored}});
  PlayerData::ResetAllInit().CtorLastCheck();
  EXPECT_EQ(Cur().GetValue(CurrencyEnum::YinLiang), 0);
  EXPECT_EQ(Cur().GetValue(CurrencyEnum::ShengWang), 8);
  // A whole document loads without a copy.
  fake().stored.clear();
  PlantGoldens();
  PlayerData::ResetAllInit().CtorLastCheck();
  EXPECT_FALSE(fake().stored.count("Currency_unreadable_1"));
}

TEST_F(CurrencyRules, TheTablesTakeCombinationMaterialsThroughTheModule) {
  Cur().AddValue(18001, 2, true);
  // The hook reaches the same module that Cur returns: 2 pieces less 1 leave 1.
  ConfigHooks::SubItemValue(18001, 1, true);
  EXPECT_EQ(Cur().GetValue(18001), 1);
}

}  // namespace
