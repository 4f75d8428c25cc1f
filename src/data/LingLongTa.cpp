#include "data/LingLongTa.h"

void LingLongTa::AfterLoad() {
  itemDic.clear();
  // A later entry with the same slot id replaces an earlier one.
  for (const auto& slot : _Data.list) itemDic[slot->slotId] = slot;
}

std::shared_ptr<CurrencyItem> LingLongTa::GetSlotSaveItem(int32_t slotId) const {
  auto it = itemDic.find(slotId);
  if (it == itemDic.end()) return nullptr;
  // An unlocked empty slot answers an empty record, not "locked".
  return it->second->saveItem ? it->second->saveItem : std::make_shared<CurrencyItem>();
}

bool LingLongTa::CheckMax() const {
  for (const auto& slot : _Data.list)
    if (slot->IsEmpty()) return false;
  return true;
}

std::vector<std::shared_ptr<CurrencyItem>> LingLongTa::GetSavingItemList() const {
  std::vector<std::shared_ptr<CurrencyItem>> out;
  for (const auto& slot : _Data.list)
    if (!slot->IsEmpty()) out.push_back(slot->saveItem);
  return out;
}
