/*
 * Answers questions about bag levels and their capacities from one table, whose rows are expected
 * in level order starting at 1.
 */
#include "config/BagLevelHelper.h"

#include "config/ConfigHooks.h"
#include "config/TableLookup.h"

namespace {
constexpr const char* kKey = "Config/bag_level_cf.json";
}

std::string BagLevelHelper::GetJsonPath() const { return kKey; }

BagLevelConfig BagLevelHelper::GetConfig(int lv) const { return RowById(config.root, lv, kKey); }

int BagLevelHelper::GetCurCapacity() const { return RowById(config.root, ConfigHooks::BagLv(), kKey).capacity; }

int BagLevelHelper::GetCapacity(int lv) const {
  // The row count serves as the highest level. With 10 rows, level 12 becomes the last row's
  // level, and 0 or -3 becomes 1.
  if (lv > static_cast<int>(config.root.size())) {
    if (config.root.empty()) ThrowMissingRow(kKey, "level " + std::to_string(lv));
    lv = config.root.back().lv;
  } else if (lv < 2) {
    lv = 1;
  }
  return RowById(config.root, lv, kKey).capacity;
}

bool BagLevelHelper::CheckMaxLevel(int lv) const { return lv >= static_cast<int>(config.root.size()); }

int BagLevelHelper::GetBaoDiBagLv(int realNum) const {
  auto pos = BandScan(config.root, realNum, &BagLevelConfig::capacity);
  // This throws when the scan finds no position at all.
  if (!pos) ThrowMissingRow(kKey, "a capacity of " + std::to_string(realNum));
  return config.root[*pos].lv;
}
