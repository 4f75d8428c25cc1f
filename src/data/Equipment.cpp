#include "data/Equipment.h"

void Equipment::AfterLoad() {
  equipItemDic.clear();
  // A later record with the same index replaces an earlier one.
  for (const auto& rec : _Data.equipItems) equipItemDic[rec->itemIndex] = rec;
}

int32_t Equipment::GetStrongerXing(int32_t itemIndex) const {
  auto it = equipItemDic.find(itemIndex);
  return it == equipItemDic.end() ? 0 : it->second->strongerXing;
}
