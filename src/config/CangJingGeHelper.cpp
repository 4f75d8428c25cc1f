/*
 * Looks up shop goods either by row position or by shop_id. The getters by shop_id go through
 * shopIdDic, which BuildIndexes fills from the rows, so it has to run after each load and before
 * the first such lookup.
 */
#include "config/CangJingGeHelper.h"

#include "config/TableLookup.h"

namespace {
constexpr const char* kKey = "Config/cang_jing_ge_cf.json";
}

std::string CangJingGeHelper::GetJsonPath() const { return kKey; }

void CangJingGeHelper::BuildIndexes() {
  // Clearing first keeps positions of an earlier table from surviving a reload.
  shopIdDic.clear();
  BuildKeyedIndex(shopIdDic, config.root, &CangJingGeConfig::shop_id);
}

int CangJingGeHelper::GetLen() const { return static_cast<int>(config.root.size()); }
int CangJingGeHelper::GetShopIdByIndex(int index) const { return RowByIndex(config.root, index, kKey).shop_id; }
int CangJingGeHelper::GetDuiHuanItemIdByShopId(int shopId) const {
  return RowByKey(config.root, shopIdDic, shopId, kKey).duihuan_item;
}
int CangJingGeHelper::GetResumeItemIdByShopId(int shopId) const {
  return RowByKey(config.root, shopIdDic, shopId, kKey).resume_item;
}
int CangJingGeHelper::GetPriceByShopId(int shopId) const { return RowByKey(config.root, shopIdDic, shopId, kKey).price; }
