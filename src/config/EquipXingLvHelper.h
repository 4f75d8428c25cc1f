#pragma once
#include <string>
#include <vector>

#include "config/ConfigEnums.h"
#include "config/HelperBase.h"

struct EquipXingLvConfig {
  int id = 0;
  EQuality quality{};
  int max_xing = 0;
  int resume = 0;
  CONFIG_FIELDS(EquipXingLvConfig, id, quality, max_xing, resume)
};

struct EquipXingLvRoot {
  std::vector<EquipXingLvConfig> root;
};

class EquipXingLvHelper : public TableHelper<EquipXingLvRoot> {
 public:
  std::string GetJsonPath() const override;
};
