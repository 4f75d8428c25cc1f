/*
 * Checks the shop's tables: the goods pool with its unlock levels and search index, the luck
 * factors, the shop levels, and the exchange and ingot shops. The fixture reloads the tables for
 * each test, so an index built in one test does not carry over to the next. Within a test the
 * order matters: the search index is empty until it is built, and a helper is fetched again after
 * `Load`. The tests also record which lookups answer a default for an unknown key and which throw.
 */
#include "config/SearchTextEntry.h"
#include "config/ShopItemFuYuanWeightHelper.h"
#include "config/ShopItemPoolHelper.h"
#include "config/ShopLvHelper.h"
#include "config/YanWuShopHelper.h"
#include "config/YuanBaoShopHelper.h"
#include "LookupFixture.h"

using ShopTables = LookupTables;

// Pool entries by unlock level: 0 -> 2001, 2003; 1 -> 2002, 2007; 3 -> 2004; 100 -> 2005; 101 -> 2006.
TEST_F(ShopTables, UnlockedGoodsLevelByLevel) {
  auto& p = Get<ShopItemPoolHelper>();
  // Goods are gathered level by level from 0 up to the given level, inclusive, so 2002 comes after
  // 2003 despite its smaller id. A level below 0 gathers nothing.
  EXPECT_EQ(p.GetUnlockItems(0), (std::vector<int>{2001, 2003}));
  EXPECT_EQ(p.GetUnlockItems(3), (std::vector<int>{2001, 2003, 2002, 2007, 2004}));
  EXPECT_TRUE(p.GetUnlockItems(-1).empty());
  EXPECT_EQ(p.GetUnlockItems(101).back(), 2006);
  EXPECT_EQ(p.GetShopIdWithItemId(101), 2007);  // two entries sell it: the later one
  // An unknown item answers 0, but an unknown shop id throws.
  EXPECT_EQ(p.GetShopIdWithItemId(999), 0);
  EXPECT_EQ(p.GetPrice(2002), 1500);
  EXPECT_EQ(p.GetAddWeight(2001), 10);
  EXPECT_EQ(p.GetUnlockLv(2006), 101);
  EXPECT_THROW(p.GetItemId(999), MissingRowError);
}

TEST_F(ShopTables, TheSearchIndexListsNamesUpToLevel100) {
  auto& p = Get<ShopItemPoolHelper>();
  EXPECT_TRUE(p.GetSearchIndexList().empty());
  p.BuildSearchIndex();
  std::vector<int> ids;
  for (auto& e : p.GetSearchIndexList()) ids.push_back(e.ExtraIndex);
  // Not in unlock order: item 101 comes a second time at the very end, though its second entry
  // unlocks at level 1.
  EXPECT_EQ(ids, (std::vector<int>{101, 102, 301, 103, 104, 101}));  // 104 at level 100 in, 210 at 101 out
  EXPECT_EQ(p.GetSearchIndexList().front().TargetStr, "木剑");  // the item's display name
  p.BuildSearchIndex();  // not cleared first
  // Building again appends the same six entries, 6 + 6 = 12, so each item would then be found
  // twice.
  EXPECT_EQ(p.GetSearchIndexList().size(), 12u);
}

TEST_F(ShopTables, APoolEntryOfAnUnknownItemFailsTheIndex) {
  // The tables load without complaint; the unknown item shows only when the index looks up its
  // name.
  Load({{"shop_item_pool_cf.json", R"({"root": [{"shop_id": 1, "item_id": 999}]})"}});
  EXPECT_THROW(Get<ShopItemPoolHelper>().BuildSearchIndex(), MissingRowError);
}

TEST_F(ShopTables, SearchEntriesHoldTheirPieces) {
  SearchTextEntry e("AbC", 7);
  EXPECT_EQ(e.ExtraIndex, 7);
  EXPECT_EQ(e.Length(), 3);
  // Three single characters and two adjacent pairs, with their case kept; only `Normalize` is
  // lowered.
  EXPECT_EQ(e.Gram, (std::set<std::u16string>{u"A", u"b", u"C", u"Ab", u"bC"}));
  EXPECT_EQ(e.Normalize, u"abc");
  EXPECT_EQ(e.FinalScore, 0.0f);
  SearchTextEntry cn("木剑木", 1);
  EXPECT_EQ(cn.Length(), 3);
  EXPECT_EQ(cn.Gram, (std::set<std::u16string>{u"木", u"剑", u"木剑", u"剑木"}));  // duplicates collapse
  SearchTextEntry empty("", 0);
  EXPECT_EQ(empty.Length(), 0);
  EXPECT_TRUE(empty.Gram.empty());
  // Lengths count 16-bit units: a character beyond them counts twice.
  EXPECT_EQ(SearchTextEntry("\xF0\x9F\x98\x80", 0).Length(), 2);
  EXPECT_EQ(SearchTextEntry::ToUtf8(SearchTextEntry::ToUtf16("剑A\xF0\x9F\x98\x80")), "剑A\xF0\x9F\x98\x80");
  // Lowering goes beyond ASCII to accented, Greek, Cyrillic and full-width letters, and leaves
  // characters without case as they are.
  EXPECT_EQ(SearchTextEntry::NormalizeStr(u"ÀΣЖＡ剑"), u"àσжａ剑");
}

TEST_F(ShopTables, LuckFactorInTenths) {
  auto& f = Get<ShopItemFuYuanWeightHelper>();
  EXPECT_FLOAT_EQ(f.GetQualityArg(EQuality::Blue), 1.5f);
  EXPECT_FLOAT_EQ(f.GetQualityArg(EQuality::Red), 0.0f);
}

TEST_F(ShopTables, ShopLevels) {
  auto& s = Get<ShopLvHelper>();  // five rows of levels 0, 1, 2, 3 and 5
  EXPECT_FALSE(s.CheckMax(3));
  // The top level follows from the number of rows, five rows giving 4, and not from the level 5
  // written in the last one.
  EXPECT_TRUE(s.CheckMax(4));
  EXPECT_EQ(s.GetNextUnlockItems(4), nullptr);  // even though a row lists goods for level 5
  ASSERT_NE(s.GetNextUnlockItems(0), nullptr);
  EXPECT_EQ(*s.GetNextUnlockItems(0), (std::vector<int>{2002, 2007, 2005}));  // unlock3 0 skipped, unlock4 kept
  // An empty list means that the next level unlocks nothing, while a null pointer means that there
  // is no next level; callers must test for null before reading it.
  ASSERT_NE(s.GetNextUnlockItems(1), nullptr);
  EXPECT_TRUE(s.GetNextUnlockItems(1)->empty());
  EXPECT_EQ(s.GetNextResume(0), 100);
  EXPECT_THROW(s.GetNextResume(4), MissingRowError);
  EXPECT_EQ(s.GetRewardRefreshCnt(0), 5);
  EXPECT_EQ(s.GetFirstLv(), 0);
  Load({{"shop_lv_cf.json", R"({"root": []})"}});
  EXPECT_EQ(Get<ShopLvHelper>().GetFirstLv(), 0);
}

TEST_F(ShopTables, ExchangeShopDefaults) {
  auto& y = Get<YanWuShopHelper>();
  EXPECT_EQ(y.GetLen(), 2);
  EXPECT_EQ(y.GetShopIdByIndex(1), 502);
  EXPECT_EQ(y.GetPriceByShopId(501), 100);
  // An unknown shop id does not throw here: it gets this huge price and item 1, so a wrong id goes
  // unnoticed unless the caller checks for it.
  EXPECT_EQ(y.GetPriceByShopId(999), 999999999);
  EXPECT_EQ(y.GetItemIdByShopId(999), 1);
  EXPECT_EQ(y.GetShopIdByItemId(103), 502);
  EXPECT_EQ(y.GetShopIdByItemId(999), 0);
  EXPECT_TRUE(y.IsJueShiByItemId(103));
  EXPECT_FALSE(y.IsJueShiByItemId(102));
}

TEST_F(ShopTables, IngotShop) {
  auto& y = Get<YuanBaoShopHelper>();
  EXPECT_TRUE(y.IsTanWindos(0));
  EXPECT_FALSE(y.IsTanWindos(1));  // isTanWin 2
  EXPECT_EQ(y.GetRewardCntById(601), 5);
  EXPECT_EQ(y.GetRewardItemIdByIndex(1), 40310);
  EXPECT_EQ(y.GetJiaoBiaoContentByIndex(0), "超值");
  // With two goods, index 2 is already past the end. Reading by that index throws, so this is the
  // check to make first.
  EXPECT_TRUE(y.CheckMaxByIndex(2));
  EXPECT_THROW(y.GetNameByIndex(2), MissingRowError);
  EXPECT_THROW(y.GetPriceById(999), MissingRowError);
}
