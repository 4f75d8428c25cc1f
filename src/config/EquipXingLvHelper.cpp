/*
 * Reads star settings by quality, using the enum's number as a 1-based row id. The rows must
 * follow the enum's order, since their own quality field is not consulted.
 */
#include "config/EquipXingLvHelper.h"

#include "config/TableLookup.h"

namespace {
constexpr const char* kKey = "Config/equip_xing_lv_cf.json";
}

std::string EquipXingLvHelper::GetJsonPath() const { return kKey; }

int EquipXingLvHelper::GetMaxXing(EQuality quality) const {
  return RowById(config.root, static_cast<int>(quality), kKey).max_xing;
}
// Reaching the limit already counts as max.
bool EquipXingLvHelper::CheckMax(EQuality quality, int xing) const { return xing >= GetMaxXing(quality); }
int EquipXingLvHelper::GetResume(EQuality quality) const {
  return RowById(config.root, static_cast<int>(quality), kKey).resume;
}
