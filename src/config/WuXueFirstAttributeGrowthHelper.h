#pragma once
#include <string>
#include <vector>

#include "config/HelperBase.h"

struct WuXueFirstAttributeGrowthConfig {
  int id = 0;
  int downlimit = 0;
  int uplimit = 0;
  int add_value = 0;
  CONFIG_FIELDS(WuXueFirstAttributeGrowthConfig, id, downlimit, uplimit, add_value)
};

struct WuXueFirstAttributeGrowthRoot {
  std::vector<WuXueFirstAttributeGrowthConfig> root;
};

class WuXueFirstAttributeGrowthHelper : public TableHelper<WuXueFirstAttributeGrowthRoot> {
 public:
  std::string GetJsonPath() const override;

  // The growth of the band that holds art level `lv` (an uplimit of 0 is open-ended); 0 when none.
  int GetGrowthAdd(int lv) const;
};
