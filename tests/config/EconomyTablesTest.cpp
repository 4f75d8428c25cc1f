/*
 * Checks the lookup helpers of the economy tables against the fixture's rows. Each test takes its
 * helpers through Get, and one swaps in an empty table through Load to see the failing path. Some
 * failed lookups throw MissingRowError, while others answer with a sentinel, an empty optional or
 * an empty text, and the tests pin which is which.
 */
#include "config/CangJingGeHelper.h"
#include "config/ChongZhiDangHelper.h"
#include "config/FangshiHelper.h"
#include "config/FangshiLvHelper.h"
#include "config/GuiBinLingHelper.h"
#include "config/LingLongTaHelper.h"
#include "LookupFixture.h"
#include "core/GlobalFunc.h"

using EconomyTables = LookupTables;

TEST_F(EconomyTables, StallLevelsByPositionInTheStallsRows) {
  auto& s = Get<FangshiHelper>();
  // The zeros stay in the list, so a caller gets five entries here and has to skip the unset ones.
  EXPECT_EQ(s.GetCaiLiao(1), (std::vector<int>{3001, 3002, 0, 0, 0}));
  EXPECT_EQ(s.UnlockJiage(1), 3000);
  EXPECT_EQ(s.GetName(1), "客栈");
  auto& l = Get<FangshiLvHelper>();  // stall 1: three level rows
  EXPECT_TRUE(l.IsMax(1, 3));
  EXPECT_FALSE(l.IsMax(1, 2));
  // At the top level there is no further cost, which is told by an empty optional and not by an
  // exception.
  EXPECT_FALSE(l.GetLvUpCnt(1, 3).has_value());
  EXPECT_EQ(l.GetLvUpCnt(1, 2), (std::vector<int>{4, 1, 0, 0, 0}));
  EXPECT_EQ(l.GetAddJinbi(1, 1), 120);
  EXPECT_EQ(l.GetAddJinbi(1, 3), 200);
  EXPECT_THROW(l.IsMax(2, 0), MissingRowError);
}

TEST_F(EconomyTables, GuestDiscounts) {
  auto& g = Get<GuiBinLingHelper>();  // item_zhekou by level 0..4: 100, 95, 75, 0, -5
  struct Case {
    int lv;
    bool has;
  };
  // A value of 0 still counts as a discount, while 100 and the negative -5 do not.
  for (Case c : std::vector<Case>{{0, false}, {1, true}, {2, true}, {3, true}, {4, false}})
    EXPECT_EQ(g.IsHaveZheKou(c.lv), c.has) << c.lv;
  EXPECT_FLOAT_EQ(g.GetZheKou(1), 0.95f);
  EXPECT_FALSE(g.CheckMax(3));
  EXPECT_TRUE(g.CheckMax(4));
  EXPECT_EQ(g.GetNextNeedSW(0), 50);
  // Level 4 is the maximum, so callers have to ask CheckMax before asking for the next
  // requirement.
  EXPECT_THROW(g.GetNextNeedSW(4), MissingRowError);
  EXPECT_EQ(g.GetAddAdsRefreshCnt(2), 4);
  EXPECT_EQ(g.GetAddShengWang(2), 12);
}

TEST_F(EconomyTables, DiscountLabels) {
  auto& g = Get<GuiBinLingHelper>();
  // The table's 75 is shown in tenths, as 7.5. Level 0 has no discount but still gets a label,
  // from its 100.
  EXPECT_EQ(g.GetZheKouShow(2), "7.5折");
  EXPECT_EQ(g.GetZheKouShow(0), "10.0折");
  // Each label stands alone: nothing of an earlier text is carried into it.
  EXPECT_EQ(g.GetZheKouShow(1), "9.5折");
  EXPECT_EQ(g.GetZheKouShow(1), "9.5折");
  EXPECT_EQ(g.GetZheKouShow(-1), "");
}

TEST_F(EconomyTables, TowerSlotsInUnlockingOrder) {
  auto& t = Get<LingLongTaHelper>();  // slots 101, 102, 103
  // The two negative answers differ: -1 means the slot is the first one, -2 that the id is
  // unknown.
  EXPECT_EQ(t.GetLastSlotId(102), 101);
  EXPECT_EQ(t.GetLastSlotId(101), -1);
  EXPECT_EQ(t.GetLastSlotId(999), -2);
  struct Case {
    int index, slot;
  };
  for (Case c : std::vector<Case>{{-1, -1}, {0, 101}, {2, 103}, {3, -1}}) EXPECT_EQ(t.GetSlotId(c.index), c.slot) << c.index;
  EXPECT_EQ(t.GetFirstSlotId(), 101);
  EXPECT_TRUE(t.IsSlotIdValid(103));
  EXPECT_FALSE(t.ContainSlotId(104));
  EXPECT_EQ(t.GetResumeBySlogId(103), 3);
  EXPECT_THROW(t.GetResumeBySlogId(999), MissingRowError);
  // The helper is fetched again after Load, so the last check runs on the emptied table.
  Load({{"ling_long_ta_cf.json", R"({"root": []})"}});
  EXPECT_THROW(Get<LingLongTaHelper>().GetFirstSlotId(), MissingRowError);
}

TEST_F(EconomyTables, RechargeTiersAndExchangeGoods) {
  auto& r = Get<ChongZhiDangHelper>();
  EXPECT_EQ(r.GetLen(), 2);
  // With two tiers the valid indexes are 0 and 1, so the maximum is reached at the index equal to
  // the length.
  EXPECT_TRUE(r.CheckMaxByIndex(2));
  EXPECT_FALSE(r.CheckMaxByIndex(1));
  EXPECT_EQ(r.GetNameByIndex(0), "六元");
  EXPECT_EQ(r.GetDangIdByIndex(1), 102);
  EXPECT_EQ(r.GetRewardYuanBaoCntById(102), 300);
  EXPECT_EQ(r.GetPayCntByDangId(101), 6);
  EXPECT_THROW(r.GetPayCntByDangId(999), MissingRowError);
  EXPECT_THROW(r.GetIconByIndex(2), MissingRowError);
  auto& c = Get<CangJingGeHelper>();
  EXPECT_EQ(c.GetShopIdByIndex(0), 3001);
  EXPECT_EQ(c.GetDuiHuanItemIdByShopId(3001), 211);
  EXPECT_EQ(c.GetResumeItemIdByShopId(3001), 6);
  EXPECT_EQ(c.GetPriceByShopId(3001), 300);
  EXPECT_THROW(c.GetPriceByShopId(3002), MissingRowError);
}
