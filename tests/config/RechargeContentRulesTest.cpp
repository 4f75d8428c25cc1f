// The recharge lists' rows and the privilege gift item: ids of tiers and goods used once,
// goods with a shop id above 0, and some package holding the gift item.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "config/ContentCheck.h"

namespace {
using Files = std::map<std::string, std::string>;
using nlohmann::json;

std::string Table(const json& rows) { return json{{"root", rows}}.dump(); }

// Filters by rule name, so the rows built below need to satisfy only the rule under test.
std::vector<ContentFailure> FailuresOf(const Files& files, const std::string& rule) {
  std::vector<ContentFailure> found;
  for (auto& f : ContentCheck(files).Run())
    if (f.rule == rule) found.push_back(f);
  return found;
}

// Only the two ids vary; the other columns are fixed, so a failure can come only from the ids.
json Tier(int id, int dang) {
  return {{"id", id}, {"dang_id", dang}, {"name", "60元宝"}, {"icon", "chongzhi1"}, {"yuan_bao_cnt", 60},
          {"shou_chong_desc", "首充双倍"}, {"te_quan_exp", 60}, {"pay_cnt", 6}};
}
json Goods(int id, int shop) {
  return {{"id", id}, {"shop_id", shop}, {"name", "免广告卡"}, {"price", 60}, {"limit_buy_everyday", 1}, {"icon", "Item/10.png"},
          {"item_id1", 10}, {"item_cnt1", 1}, {"isTanWin", 0}};
}
// The item under test goes into the second slot, while the first always holds 12. The gift item is
// thus found only if the rule looks beyond the first slot.
json Package(int lv, int item) { return {{"lv", lv}, {"item_id1", 12}, {"item_cnt1", 50}, {"item_id2", item}, {"item_cnt2", 1}}; }

TEST(RechargeContentRules, TierAndGoodsRowsHaveTheirOwnIdsAndGoodsAShopId) {
  struct Case {
    const char* what;
    json tiers, goods;
    std::string file;  // empty: passes
    int row;
  };
  // A repeated id is reported at its second use, row 2, and the first use stays unreported. The
  // repeated tiers differ in `dang_id` and the repeated goods in `shop_id`, so a difference there
  // does not excuse a shared id. For shop ids, 0 is the boundary value that already fails.
  const std::vector<Case> cases = {
      {"distinct ids", json::array({Tier(1, 101), Tier(2, 102)}), json::array({Goods(1, 4001), Goods(2, 4002)}), "", 0},
      {"a tier id twice", json::array({Tier(1, 101), Tier(1, 102)}), json::array({Goods(1, 4001)}), "chong_zhi_dang_cf.json", 2},
      {"a goods id twice", json::array({Tier(1, 101)}), json::array({Goods(1, 4001), Goods(1, 4002)}), "yuan_bao_shop_cf.json", 2},
      {"a shop id of 0", json::array({Tier(1, 101)}), json::array({Goods(1, 4001), Goods(2, 0)}), "yuan_bao_shop_cf.json", 2},
      {"a negative shop id", json::array({Tier(1, 101)}), json::array({Goods(1, -3)}), "yuan_bao_shop_cf.json", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Both tables are always supplied, as one rule covers them; the failure's file tells which of
    // the two broke it.
    auto failures = FailuresOf({{"chong_zhi_dang_cf.json", Table(c.tiers)}, {"yuan_bao_shop_cf.json", Table(c.goods)}},
                               "recharge-rows");
    if (c.file.empty()) {
      // `failures[0]` is read only if the expectation fails, that is, when the list has an entry.
      EXPECT_TRUE(failures.empty()) << failures[0].ToString();
      continue;
    }
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].file, c.file);
    EXPECT_EQ(failures[0].row, c.row);
  }
}

TEST(RechargeContentRules, SomePrivilegePackageHoldsTheGiftItem) {
  // One package is enough: row 1 holds another item, yet the table passes because row 2 has 11110.
  const Files with = {{"te_quan_package_cf.json", Table(json::array({Package(1, 40201), Package(2, 11110)}))}};
  EXPECT_TRUE(FailuresOf(with, "privilege-gift-item").empty());
  const Files without = {{"te_quan_package_cf.json", Table(json::array({Package(1, 40201), Package(2, 40401)}))}};
  auto failures = FailuresOf(without, "privilege-gift-item");
  // The rule speaks of the table as a whole, so two packages without the item still give one
  // failure, not two.
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].file, "te_quan_package_cf.json");
  EXPECT_NE(failures[0].message.find("11110"), std::string::npos);
}

}  // namespace
