/*
 * Declares a one-table reader that needs no index, because the day number is itself the row
 * position: day 3, Wednesday, reads the fourth row.
 */
#pragma once
#include <string>
#include <vector>

#include "config/HelperBase.h"

struct HpRatioConfig {
  int id = 0;
  int week = 0;
  float time_ratio = 0;
  CONFIG_FIELDS(HpRatioConfig, id, week, time_ratio)
};

struct HpRatioRoot {
  std::vector<HpRatioConfig> root;
};

class HpRatioHelper : public TableHelper<HpRatioRoot> {
 public:
  std::string GetJsonPath() const override;

  // Row position dayOfWeek, 0 Sunday to 6 Saturday.
  float GetRatio(int dayOfWeek) const;
};
