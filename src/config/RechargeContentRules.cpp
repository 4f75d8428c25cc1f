/*
 * Builds the content rules for the recharge and privilege tables. RechargeRows runs the shared id
 * check over two tables and then tests the shop ids, while PrivilegeGiftItem searches the packages
 * for one item.
 */
#include "config/RechargeContentRules.h"

#include <set>
#include <string>

namespace {
using nlohmann::json;

constexpr int64_t kGiftItem = 11110;

void UniqueIds(ContentCheck& c, const std::string& table) {
  const json* rows = c.Rows(table);
  if (!rows) return;
  std::set<int64_t> seen;
  for (size_t i = 0; i < rows->size(); ++i) {
    const int64_t id = RowInt((*rows)[i], "id");
    // For ids 4, 7, 4 the insert fails at the third row, so the repeat is reported and the first
    // use is not.
    if (!seen.insert(id).second)
      c.Fail(table, static_cast<int>(i) + 1, c.currentRule(), "id " + std::to_string(id) + " is used by an earlier row");
  }
}
}  // namespace

ContentRule RechargeRows() {
  return {"recharge-rows", [](ContentCheck& c) {
            UniqueIds(c, "chong_zhi_dang");
            UniqueIds(c, "yuan_bao_shop");
            if (const json* goods = c.Rows("yuan_bao_shop"))
              for (size_t i = 0; i < goods->size(); ++i)
                if (int64_t shop = RowInt((*goods)[i], "shop_id"); shop <= 0)
                  c.Fail("yuan_bao_shop", static_cast<int>(i) + 1, c.currentRule(),
                         "shop_id " + std::to_string(shop) + " is not above 0");
          }};
}

ContentRule PrivilegeGiftItem() {
  return {"privilege-gift-item", [](ContentCheck& c) {
            const json* packages = c.Rows("te_quan_package");
            if (!packages) return;
            // Tries the columns item_id1 to item_id5 of a row; the first match ends the rule, so
            // the failure below is reached only when no package matched.
            for (const json& row : *packages)
              for (int pair = 1; pair <= 5; ++pair)
                if (RowInt(row, "item_id" + std::to_string(pair)) == kGiftItem) return;
            c.Fail("te_quan_package", 0, c.currentRule(),
                   "no package holds the gift item " + std::to_string(kGiftItem));
          }};
}
