/*
 * Groups the level rows by stall. A row's place in its group, not its lv field, decides which
 * level it describes.
 */
#include "config/FangshiLvHelper.h"

#include "config/TableLookup.h"

namespace {
constexpr const char* kKey = "Config/fangshi_lv_cf.json";
}

std::string FangshiLvHelper::GetJsonPath() const { return kKey; }

void FangshiLvHelper::BuildIndexes() {
  _map.clear();
  BuildGroupedValues(_map, config.root, &FangshiLvHelperItem::id, [](const FangshiLvHelperItem& r) { return r; });
}

// The group's size is the top level.
bool FangshiLvHelper::IsMax(int id, int curLv) const {
  return curLv >= static_cast<int>(GroupOf(_map, id, kKey).size());
}

int FangshiLvHelper::GetAddJinbi(int id, int curLv) const {
  return RowById(GroupOf(_map, id, kKey), curLv, kKey).addjinbi;
}

std::optional<std::vector<int>> FangshiLvHelper::GetLvUpCnt(int id, int curLv) const {
  if (IsMax(id, curLv)) return std::nullopt;
  // Level n sits at index n - 1, so index curLv is the next level's row: at level 2, index 2 holds
  // level 3. The IsMax test above keeps the index below the group's size.
  const auto& r = RowByIndex(GroupOf(_map, id, kKey), curLv, kKey);
  return std::vector<int>{r.prop_1_cnt, r.prop_2_cnt, r.prop_3_cnt, r.prop_4_cnt, r.prop_5_cnt};
}
