/*
 * Picks the ratio by row position alone; the week column is not compared with the day.
 */
#include "config/HpRatioHelper.h"

#include "config/TableLookup.h"

namespace {
constexpr const char* kKey = "Config/hp_ratio_cf.json";
}

std::string HpRatioHelper::GetJsonPath() const { return kKey; }

float HpRatioHelper::GetRatio(int dayOfWeek) const { return RowByIndex(config.root, dayOfWeek, kKey).time_ratio; }
