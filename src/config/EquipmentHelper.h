#pragma once
#include <string>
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
};
