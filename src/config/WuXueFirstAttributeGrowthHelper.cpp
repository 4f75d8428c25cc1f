/*
 * Scans the level bands of one JSON table in file order and answers the growth of the first that
 * fits.
 */
#include "config/WuXueFirstAttributeGrowthHelper.h"

namespace {
constexpr const char* kKey = "Config/wu_xue_first_attribute_growth_cf.json";
}

std::string WuXueFirstAttributeGrowthHelper::GetJsonPath() const { return kKey; }

int WuXueFirstAttributeGrowthHelper::GetGrowthAdd(int lv) const {
  // Only uplimit is compared, so bands must stand in ascending order: with uplimits 10, 20 and 0,
  // level 11 takes the second and level 21 the open-ended third.
  for (const auto& band : config.root)
    if (band.uplimit == 0 || band.uplimit >= lv) return band.add_value;
  return 0;
}
