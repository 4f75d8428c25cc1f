/*
 * Indexes the shop pool in three ways: shop_id to row position, item_id to shop_id, and unlock
 * level to the shop_ids it opens. It also fills the list for the name search, taking the names
 * from CurrencyHelper.
 */
#include "config/ShopItemPoolHelper.h"

#include "config/CurrencyHelper.h"
#include "config/HelperMgr.h"
#include "config/TableLookup.h"

namespace {
constexpr const char* kKey = "Config/shop_item_pool_cf.json";
// Entries of higher unlock levels stay out of the name search.
constexpr int kSearchUnlockLimit = 100;
}  // namespace

std::string ShopItemPoolHelper::GetJsonPath() const { return kKey; }

void ShopItemPoolHelper::BuildIndexes() {
  dic.clear();
  itemDic.clear();
  unlockDic.clear();
  for (size_t i = 0; i < config.root.size(); ++i) {
    const auto& r = config.root[i];
    dic[r.shop_id] = static_cast<int>(i);
    // Holds a shop_id, not a row position. An item listed more than once keeps the shop_id of its
    // last row.
    itemDic[r.item_id] = r.shop_id;
    unlockDic[r.unlock_lv].push_back(r.shop_id);
  }
}

std::vector<int> ShopItemPoolHelper::GetUnlockItems(int lv) const {
  std::vector<int> items;
  // Gathers every level from 0 up to lv, lowest first, and within a level in table order. Levels
  // without rows are skipped.
  for (int k = 0; k <= lv; ++k)
    if (const std::vector<int>* level = FindGroup(unlockDic, k)) items.insert(items.end(), level->begin(), level->end());
  return items;
}

int ShopItemPoolHelper::GetInitWeight(int id) const { return RowByKey(config.root, dic, id, kKey).init_weight; }
int ShopItemPoolHelper::GetAddWeight(int id) const { return RowByKey(config.root, dic, id, kKey).add_weight; }
int ShopItemPoolHelper::GetItemId(int id) const { return RowByKey(config.root, dic, id, kKey).item_id; }
int ShopItemPoolHelper::GetPrice(int id) const { return RowByKey(config.root, dic, id, kKey).sell_price; }
int ShopItemPoolHelper::GetUnlockLv(int id) const { return RowByKey(config.root, dic, id, kKey).unlock_lv; }

int ShopItemPoolHelper::GetShopIdWithItemId(int itemId) const {
  auto it = itemDic.find(itemId);
  return it == itemDic.end() ? 0 : it->second;
}

void ShopItemPoolHelper::BuildSearchIndex() {
  const auto& currency = HelperMgr::Get<CurrencyHelper>();
  // The item_id goes in as ExtraIndex, so search results are item ids; GetShopIdWithItemId turns
  // them into shop ids.
  for (const auto& r : config.root)
    if (r.unlock_lv <= kSearchUnlockLimit) searchList.emplace_back(currency.GetName(r.item_id), r.item_id);
}

// Not const, because a search writes FinalScore into the entries.
std::vector<SearchTextEntry>& ShopItemPoolHelper::GetSearchIndexList() { return searchList; }
