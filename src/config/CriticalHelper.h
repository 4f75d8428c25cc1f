#pragma once
#include <string>
#include <vector>

#include "config/HelperBase.h"

struct CriticalConfig {
  int id = 0;
  float critical_ratio = 0;
  double promote_ratio = 0;
  CONFIG_FIELDS(CriticalConfig, id, critical_ratio, promote_ratio)
};

struct CriticalRoot {
  std::vector<CriticalConfig> root;
};

class CriticalHelper : public TableHelper<CriticalRoot> {
 public:
  std::string GetJsonPath() const override;
};
