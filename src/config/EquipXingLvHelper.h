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

  // By quality: row quality - 1; a quality outside the table is an error.
  int GetMaxXing(EQuality quality) const;
  bool CheckMax(EQuality quality, int xing) const;
  int GetResume(EQuality quality) const;
};
