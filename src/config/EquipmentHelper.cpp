/*
 * Looks equipment up by equipment_id and ties it to the item tables through item_id. BuildIndexes
 * fills one map for each direction and must run before the lookups. Quality is not part of the
 * equipment row: it comes from CurrencyHelper, so that table must be loaded too.
 */
#include "config/EquipmentHelper.h"

#include "config/CurrencyHelper.h"
#include "config/HelperMgr.h"
#include "config/TableLookup.h"
#include "core/GlobalFunc.h"

namespace {
constexpr const char* kKey = "Config/equipment_cf.json";
}

std::string EquipmentHelper::GetJsonPath() const { return kKey; }

void EquipmentHelper::BuildIndexes() {
  dic.clear();
  itemDic.clear();
  BuildKeyedIndex(dic, config.root, &EquipmentConfig::equipment_id);
  // If two rows share an item_id, the later row's equipment_id replaces the earlier one.
  for (const auto& r : config.root) itemDic[r.item_id] = r.equipment_id;
}

const EquipmentConfig& EquipmentHelper::Row(int id) const { return RowByKey(config.root, dic, id, kKey); }

EEquipType EquipmentHelper::GetEquipType(int id) const { return Row(id).type; }
EAttribute EquipmentHelper::GetProvideAttribute(int id) const { return Row(id).provide_attribute; }
int EquipmentHelper::GetProvideAttributeValue(int id) const { return Row(id).provide_attribute_value; }
EAttribute EquipmentHelper::GetNeedAttribute(int id) const { return Row(id).need_attribute; }
int EquipmentHelper::GetNeedAttributeValue(int id) const { return Row(id).need_value; }

// Goes from equipment to item to currency row; a row missing at either step is an error.
EQuality EquipmentHelper::GetQuality(int id) const {
  return HelperMgr::Get<CurrencyHelper>().GetItemQuality(Row(id).item_id);
}

std::string EquipmentHelper::GetColorName(int id, bool isChangeWhite) const {
  return GlobalFunc::GetColorName(HelperMgr::GetAutoLang(Row(id).name), GetQuality(id), isChangeWhite);
}

bool EquipmentHelper::CheckItemInEquip(int itemId) const { return itemDic.count(itemId) > 0; }

// Uses the lookup that gives null for an unknown id, unlike the getters that go through Row.
int EquipmentHelper::GetItemId(int equipmentId) const {
  const EquipmentConfig* r = FindRowByKey(config.root, dic, equipmentId);
  return r ? r->item_id : 0;
}
