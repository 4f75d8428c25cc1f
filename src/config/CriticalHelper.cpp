/*
 * Answers questions about critical levels from a table where level n sits at position n - 1, so
 * the row count is also the top level. The level-based getters build on GetCriticalRatio and keep
 * no state of their own.
 */
#include "config/CriticalHelper.h"

#include <cmath>

#include "config/TableLookup.h"

namespace {
constexpr const char* kKey = "Config/critical_cf.json";
}

std::string CriticalHelper::GetJsonPath() const { return kKey; }

float CriticalHelper::GetCriticalRatio(int id) const { return ScaleRatio(RowById(config.root, id, kKey).critical_ratio); }

float CriticalHelper::GetCriticalShowNumber(int id) const {
  // Tenths of a percent in single precision, rounded half to even.
  float tenths = (RowById(config.root, id, kKey).critical_ratio * 0.01f) * 10.0f;
  // A ratio of 1234 gives about 123.4 tenths, which round to 123 and come back as 12.3.
  double rounded = std::nearbyint(static_cast<double>(tenths));
  return static_cast<float>(rounded / 10.0);
}

double CriticalHelper::GetPromoteRatio(int id) const {
  return ScalePromoteRatio(RowById(config.root, id, kKey).promote_ratio);
}

bool CriticalHelper::CheckMax(int lv) const { return lv >= static_cast<int>(config.root.size()); }

float CriticalHelper::GetFrontAtkSpeed(int lv) const { return GetCriticalRatio(lv >= 2 ? lv - 1 : lv); }

// The row count is the highest valid id, so the top level falls back to its own ratio.
float CriticalHelper::GetNextAtkSpeed(int lv) const {
  return GetCriticalRatio(lv + 1 <= static_cast<int>(config.root.size()) ? lv + 1 : lv);
}
