#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "config/ConfigEnums.h"
#include "config/HelperBase.h"

struct EquipmentConfig {
  int id = 0;
  int equipment_id = 0;
  int item_id = 0;
  EEquipType type{};
  std::string name;
  EAttribute provide_attribute{};
  int provide_attribute_value = 0;
  EAttribute need_attribute{};
  int need_value = 0;
  CONFIG_FIELDS(EquipmentConfig, id, equipment_id, item_id, type, name, provide_attribute,
               provide_attribute_value, need_attribute, need_value)
};

struct EquipmentRoot {
  std::vector<EquipmentConfig> root;
};

class EquipmentHelper : public TableHelper<EquipmentRoot> {
 public:
  std::string GetJsonPath() const override;

  // By equipment_id; an id without a row is an error unless stated.
  EEquipType GetEquipType(int id) const;
  EAttribute GetProvideAttribute(int id) const;
  int GetProvideAttributeValue(int id) const;
  EAttribute GetNeedAttribute(int id) const;
  int GetNeedAttributeValue(int id) const;
  // The currency-table quality of the equipment's item.
  EQuality GetQuality(int id) const;
  std::string GetColorName(int id, bool isChangeWhite) const;
  bool CheckItemInEquip(int itemId) const;
  // 0 when the equipment id has no row.
  int GetItemId(int equipmentId) const;

  // equipment_id -> row position; item_id -> equipment_id
  std::unordered_map<int, int> dic;
  std::unordered_map<int, int> itemDic;

 protected:
  void BuildIndexes() override;

 private:
  const EquipmentConfig& Row(int id) const;
};
