/*
 * Reads experience and attack speed by level from a table with one row per level.
 */
#include "config/YuQiHelper.h"

#include <limits>

#include "config/TableLookup.h"

namespace {
constexpr const char* kKey = "Config/yuqi_cf.json";
}

std::string YuQiHelper::GetJsonPath() const { return kKey; }

int YuQiHelper::GetNextNeedExp(int lv) const {
  // The cost of a step is stored in the row of the level it leads to: from level 3 the index is 3,
  // which is the row of level 4.
  if (lv + 1 <= static_cast<int>(config.root.size())) return RowByIndex(config.root, lv, kKey).exp;
  return std::numeric_limits<int>::max();
}

float YuQiHelper::GetAtkSpeed(int lv) const { return RowById(config.root, lv, kKey).atk_speed; }
float YuQiHelper::GetMaxAtkSpeed(int lv) const { return RowById(config.root, lv, kKey).max_atk_speed; }
bool YuQiHelper::CheckIsMaxLv(int lv) const { return lv >= static_cast<int>(config.root.size()); }
float YuQiHelper::GetFrontAtkSpeed(int lv) const { return GetAtkSpeed(lv >= 2 ? lv - 1 : lv); }
float YuQiHelper::GetNextAtkSpeed(int lv) const {
  // With 10 rows, level 9 reads level 10, and level 10 reads itself.
  return GetAtkSpeed(lv + 1 <= static_cast<int>(config.root.size()) ? lv + 1 : lv);
}
