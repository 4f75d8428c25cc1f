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

  // By critical level (row id - 1).
  float GetCriticalRatio(int id) const;
  // The critical chance in percent with one decimal.
  float GetCriticalShowNumber(int id) const;
  double GetPromoteRatio(int id) const;
  bool CheckMax(int lv) const;
  // The ratio one level down (of lv itself at level 1) and one level up (of lv itself at the top).
  float GetFrontAtkSpeed(int lv) const;
  float GetNextAtkSpeed(int lv) const;
};
