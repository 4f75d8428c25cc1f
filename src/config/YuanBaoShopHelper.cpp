/*
 * Reads shop rows in two ways: by position, for walking the list, and by shop_id through the map
 * that BuildIndexes fills. The two kinds of number are not interchangeable; GetShopIdByIndex leads
 * from a position to a shop id. Name and badge text pass through GetAutoLang, while the other
 * columns are returned as stored.
 */
#include "config/YuanBaoShopHelper.h"

#include "config/HelperMgr.h"
#include "config/TableLookup.h"

namespace {
constexpr const char* kKey = "Config/yuan_bao_shop_cf.json";
}

std::string YuanBaoShopHelper::GetJsonPath() const { return kKey; }

void YuanBaoShopHelper::BuildIndexes() {
  // Cleared first so that shop ids gone from a reloaded table do not keep a position.
  dic.clear();
  BuildKeyedIndex(dic, config.root, &YuanBaoShopConfig::shop_id);
}

int YuanBaoShopHelper::GetLen() const { return static_cast<int>(config.root.size()); }
// Tells a caller walking the rows when to stop: with 5 rows, 4 gives false and 5 gives true.
// Negative positions give false too, so this covers the upper end only.
bool YuanBaoShopHelper::CheckMaxByIndex(int index) const { return index >= GetLen(); }
int YuanBaoShopHelper::GetShopIdByIndex(int index) const { return RowByIndex(config.root, index, kKey).shop_id; }
std::string YuanBaoShopHelper::GetNameByIndex(int index) const {
  return HelperMgr::GetAutoLang(RowByIndex(config.root, index, kKey).name);
}
int YuanBaoShopHelper::GetPriceByIndex(int index) const { return RowByIndex(config.root, index, kKey).price; }
int YuanBaoShopHelper::GetPriceById(int shopId) const { return RowByKey(config.root, dic, shopId, kKey).price; }
// The reward getters read the first item pair only.
int YuanBaoShopHelper::GetRewardItemIdByIndex(int index) const { return RowByIndex(config.root, index, kKey).item_id1; }
int YuanBaoShopHelper::GetRewardItemIdById(int shopId) const { return RowByKey(config.root, dic, shopId, kKey).item_id1; }
int YuanBaoShopHelper::GetRewardCntByIndex(int index) const { return RowByIndex(config.root, index, kKey).item_cnt1; }
int YuanBaoShopHelper::GetRewardCntById(int shopId) const { return RowByKey(config.root, dic, shopId, kKey).item_cnt1; }
int YuanBaoShopHelper::GetLimitBuyByIndex(int index) const {
  return RowByIndex(config.root, index, kKey).limit_buy_everyday;
}
int YuanBaoShopHelper::GetLimitBuyById(int shopId) const {
  return RowByKey(config.root, dic, shopId, kKey).limit_buy_everyday;
}
std::string YuanBaoShopHelper::GetIconByIndex(int index) const { return RowByIndex(config.root, index, kKey).icon; }
std::string YuanBaoShopHelper::GetJiaoBiaoContentByIndex(int index) const {
  return HelperMgr::GetAutoLang(RowByIndex(config.root, index, kKey).jiao_biao_content);
}
// Exactly 1 means yes; other values count as no.
bool YuanBaoShopHelper::IsTanWindos(int index) const { return RowByIndex(config.root, index, kKey).isTanWin == 1; }
