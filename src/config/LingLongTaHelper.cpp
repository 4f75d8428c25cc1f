/*
 * Answers which slots exist, what they resume and which slot precedes another. slotDic leads from
 * slot_id to row position, and the preceding slot is the row above, so file order is the unlocking
 * order.
 */
#include "config/LingLongTaHelper.h"

#include "config/TableLookup.h"

namespace {
constexpr const char* kKey = "Config/ling_long_ta_cf.json";
}

std::string LingLongTaHelper::GetJsonPath() const { return kKey; }

void LingLongTaHelper::BuildIndexes() {
  slotDic.clear();
  BuildKeyedIndex(slotDic, config.root, &LingLongTaConfig::slot_id);
}

int LingLongTaHelper::GetResumeBySlogId(int slotId) const { return RowByKey(config.root, slotDic, slotId, kKey).resume; }
bool LingLongTaHelper::IsSlotIdValid(int slotId) const { return slotDic.count(slotId) > 0; }
bool LingLongTaHelper::ContainSlotId(int slotId) const { return slotDic.count(slotId) > 0; }

// With slot ids 5 and 8 in that order, 8 sits at position 1 and gives 5, while 5 gives -1 and 7
// gives -2.
int LingLongTaHelper::GetLastSlotId(int slotId) const {
  auto it = slotDic.find(slotId);
  if (it == slotDic.end()) return -2;
  if (it->second == 0) return -1;
  return config.root[static_cast<size_t>(it->second - 1)].slot_id;
}

int LingLongTaHelper::GetFirstSlotId() const { return RowByIndex(config.root, 0, kKey).slot_id; }

int LingLongTaHelper::GetSlotId(int index) const {
  if (index < 0 || index >= static_cast<int>(config.root.size())) return -1;
  return config.root[static_cast<size_t>(index)].slot_id;
}
