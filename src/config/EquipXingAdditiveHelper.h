#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "config/ConfigEnums.h"
#include "config/HelperBase.h"

struct EquipXingAdditiveConfig {
  int id = 0;
  EEquipType equip_type{};
  int xing_down_limit = 0;
  int xing_up_limit = 0;
  EAttribute add_attr{};
  int add_value = 0;
  CONFIG_FIELDS(EquipXingAdditiveConfig, id, equip_type, xing_down_limit, xing_up_limit, add_attr, add_value)
};

struct EquipXingAdditiveRoot {
  std::vector<EquipXingAdditiveConfig> root;
};

class EquipXingAdditiveHelper : public TableHelper<EquipXingAdditiveRoot> {
 public:
  std::string GetJsonPath() const override;

  // The attribute that the star bands of an equipment type raise at `xing` stars (Atk for a
  // type without bands), and the whole bonus of `xing` stars (0 for a type without bands).
  EAttribute GetAddAttr(EEquipType type, int xing) const;
  int GetAllAddAttrValue(EEquipType type, int xing) const;

  // equip_type -> its bands' row positions in file order
  std::unordered_map<EEquipType, std::vector<int>> dic;

 protected:
  void BuildIndexes() override;
};
