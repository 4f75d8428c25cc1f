/*
 * Answers shop questions by row position, shop id or item id. BuildIndexes fills two position maps
 * and the prized item list in one pass, and the lookups by id read them.
 */
#include "config/YanWuShopHelper.h"

#include <algorithm>

#include "config/TableLookup.h"

namespace {
constexpr const char* kKey = "Config/yan_wu_shop_cf.json";
}

std::string YanWuShopHelper::GetJsonPath() const { return kKey; }

void YanWuShopHelper::BuildIndexes() {
  dic.clear();
  itemDic.clear();
  jueshiItemIdList.clear();
  for (size_t i = 0; i < config.root.size(); ++i) {
    const auto& r = config.root[i];
    dic[r.shop_id] = static_cast<int>(i);
    if (r.is_jueshi) jueshiItemIdList.push_back(r.item_id);
    // A later row replaces an earlier one with the same item: if rows 2 and 5 both sell it,
    // GetShopIdByItemId answers the shop id of row 5.
    itemDic[r.item_id] = static_cast<int>(i);
  }
}

int YanWuShopHelper::GetLen() const { return static_cast<int>(config.root.size()); }
int YanWuShopHelper::GetShopIdByIndex(int index) const { return RowByIndex(config.root, index, kKey).shop_id; }

int YanWuShopHelper::GetShopIdByItemId(int itemId) const {
  const YanWuShopConfig* r = FindRowByKey(config.root, itemDic, itemId);
  return r ? r->shop_id : 0;
}

int YanWuShopHelper::GetPriceByShopId(int id) const {
  const YanWuShopConfig* r = FindRowByKey(config.root, dic, id);
  return r ? r->price : 999999999;
}

int YanWuShopHelper::GetItemIdByShopId(int id) const {
  const YanWuShopConfig* r = FindRowByKey(config.root, dic, id);
  return r ? r->item_id : 1;
}

// One prized row is enough, even if another row sells the same item as ordinary.
bool YanWuShopHelper::IsJueShiByItemId(int itemId) const {
  return std::find(jueshiItemIdList.begin(), jueshiItemIdList.end(), itemId) != jueshiItemIdList.end();
}
