/*
 * Serves currency-table lookups by item_id through an index of row positions. BuildIndexes has to
 * run over the loaded rows before a lookup can succeed. The field getters then go through Row,
 * which treats an unknown id as an error, while the two membership tests read only the index.
 * Display texts pass through HelperMgr::GetAutoLang on each call, and the rows keep the raw form.
 */
#include "config/CurrencyHelper.h"

#include "config/HelperMgr.h"
#include "config/TableLookup.h"
#include "core/GlobalFunc.h"

namespace {
constexpr const char* kKey = "Config/currency_cf.json";
}

std::string CurrencyHelper::GetJsonPath() const { return kKey; }

void CurrencyHelper::BuildIndexes() {
  // Clearing first keeps positions of an earlier table from surviving a rebuild.
  dic.clear();
  BuildKeyedIndex(dic, config.root, &CurrencyConfigItem::item_id);
}

const CurrencyConfigItem& CurrencyHelper::Row(int itemId) const { return RowByKey(config.root, dic, itemId, kKey); }

// Asks the index instead of Row, so an id without a row gives false and not an error. Use it
// before the getters when the id may be unknown.
bool CurrencyHelper::CheckItemIdValid(int itemId) const { return dic.count(itemId) > 0; }
bool CurrencyHelper::ContainsItemId(int itemId) const { return dic.count(itemId) > 0; }
std::string CurrencyHelper::GetName(int itemId) const { return HelperMgr::GetAutoLang(Row(itemId).name); }
std::string CurrencyHelper::GetLittleType(int itemId) const { return HelperMgr::GetAutoLang(Row(itemId).type_desc); }
std::string CurrencyHelper::GetDesc1(int itemId) const { return HelperMgr::GetAutoLang(Row(itemId).desc1); }
std::string CurrencyHelper::GetDesc2(int itemId) const { return HelperMgr::GetAutoLang(Row(itemId).desc2); }
std::string CurrencyHelper::GetFromTips(int itemId) const { return HelperMgr::GetAutoLang(Row(itemId).from_tips); }
// The row is fetched once and gives both the name and the quality that GlobalFunc needs for the
// colour.
std::string CurrencyHelper::GetColorName(int itemId, bool isChangeWhite) const {
  const auto& r = Row(itemId);
  return GlobalFunc::GetColorName(HelperMgr::GetAutoLang(r.name), r.quality, isChangeWhite);
}
std::string CurrencyHelper::GetIconPath(int itemId) const { return Row(itemId).icon; }
EQuality CurrencyHelper::GetItemQuality(int itemId) const { return Row(itemId).quality; }
EBagItemType CurrencyHelper::GetItemType(int itemId) const { return Row(itemId).type; }
int CurrencyHelper::GetReferEquipId(int itemId) const { return Row(itemId).re_equip; }
int CurrencyHelper::GetReferWuXue(int itemId) const { return Row(itemId).re_wu_xue; }
bool CurrencyHelper::isCanLearn(int itemId) const { return Row(itemId).can_learn; }
// Returns a kind of use and not a yes or no, unlike isCanLearn.
EItemUseType CurrencyHelper::isCanUse(int itemId) const { return Row(itemId).can_use; }
int CurrencyHelper::GetDuiHuanPrice(int itemId) const { return Row(itemId).exchange; }
int CurrencyHelper::GetSellPrice(int itemId) const { return Row(itemId).price; }
// Reads the same field as CheckUnique, so the two answers agree for every id.
bool CurrencyHelper::IsUnique(int itemId) const { return Row(itemId).is_unique; }
bool CurrencyHelper::CheckUnique(int itemId) const { return Row(itemId).is_unique; }
int CurrencyHelper::GetUseRewardItem(int itemId) const { return Row(itemId).use_reward_item; }
int CurrencyHelper::GetUseRewardItemCnt(int itemId) const { return Row(itemId).user_reward_item_count; }
bool CurrencyHelper::IsCanSell(int itemId) const { return Row(itemId).can_sell; }
