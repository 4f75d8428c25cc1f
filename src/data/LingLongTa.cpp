/*
 * Keeps item pieces in slots outside the bag and moves them between the two. The saved list holds
 * the slots in unlock order and itemDic finds the same records by slot id, so a new slot has to
 * enter both; after a load the index is rebuilt from the list. Changes are saved before the state
 * event is raised, so a listener finds them already stored.
 */
#include "data/LingLongTa.h"

#include <charconv>

#include "config/CanshuHelper.h"
#include "config/CurrencyHelper.h"
#include "config/HelperMgr.h"
#include "config/LingLongTaHelper.h"
#include "core/EventManager.h"
#include "data/Equipment.h"
#include "data/PlayerData.h"
#include "engine/platform/Log.h"

void LingLongTa::AfterLoad() {
  // Ids left from an earlier document would otherwise still read as unlocked.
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

namespace {
const LingLongTaHelper& Slots() { return HelperMgr::Get<LingLongTaHelper>(); }
void RaiseState() { EventManager::Instance().EventTrigger(CV_EventType::LingLongItemStateChange); }
}  // namespace

bool LingLongTa::CheckLastSlotUnlock(int32_t slotId) const {
  const int last = Slots().GetLastSlotId(slotId);
  // The table answers -2 for a slot it does not know and -1 for its first slot, which has no
  // predecessor.
  if (last == -2) return false;
  if (last == -1) return true;
  return isUnlock(last);
}

std::shared_ptr<LingLongTaItem> LingLongTa::AddEmptySlot(int32_t slotId) {
  auto slot = std::make_shared<LingLongTaItem>();
  slot->slotId = slotId;
  // An empty slot holds a default record, the form the document keeps for it.
  slot->saveItem = std::make_shared<CurrencyItem>();
  _Data.list.push_back(slot);
  itemDic[slotId] = slot;
  return slot;
}

void LingLongTa::UnlockSlot(int32_t slotId) {
  if (!isUnlock(slotId)) AddEmptySlot(slotId);
  Save();
  RaiseState();
}

bool LingLongTa::CheckRed(const std::string& type) {
  if (type.empty()) return false;
  const LingLongTaHelper& slots = Slots();
  // The number of unlocked slots is the position of the next one: with 3 unlocked, position 3 is
  // looked up.
  const int next = slots.GetSlotId(static_cast<int>(_Data.list.size()));
  int s = 0;
  if (type == "all") {
    s = next;
    if (s <= 0) return false;
  } else {
    auto r = std::from_chars(type.data(), type.data() + type.size(), s);
    // The whole text must be one number: "12a" stops at the letter and is refused.
    if (r.ec != std::errc() || r.ptr != type.data() + type.size()) return false;
    // Only the slot next in order can show the dot, however much currency is held.
    if (isUnlock(s) || s != next) return false;
  }
  const auto currency = static_cast<CurrencyEnum>(HelperMgr::Get<CanshuHelper>().GetLingLongTaUnlockNeedItemId());
  return PlayerData::GetCurrency().CheckCnt(currency, mpz_class(slots.GetResumeBySlogId(s)));
}

bool LingLongTa::AddItemToSlot(int32_t slotId, const std::shared_ptr<CurrencyItem>& saveItem) {
  auto it = itemDic.find(slotId);
  // A slot id without a record gets an empty one here, which then takes the piece at once.
  std::shared_ptr<LingLongTaItem> slot = it != itemDic.end() ? it->second : AddEmptySlot(slotId);
  if (!slot->IsEmpty()) {
    slot = nullptr;
    for (const auto& other : _Data.list)
      if (other->IsEmpty()) {
        slot = other;
        break;
      }
    if (!slot) {
      // No piece has moved at this point: it is still in the bag.
      Save();
      RaiseState();
      return false;
    }
  }
  slot->saveItem = saveItem;
  PlayerData::GetCurrency().SubValueWithIndex(saveItem->index);
  Save();
  RaiseState();
  return true;
}

std::shared_ptr<CurrencyItem> LingLongTa::GetOutItemFromSlot(int32_t itemIndex) {
  std::shared_ptr<LingLongTaItem> slot;
  for (const auto& s : _Data.list)
    if (!s->IsEmpty() && s->saveItem->index == itemIndex) {
      slot = s;
      break;
    }
  if (!slot) return nullptr;
  // Keeps the old record alive, since the slot's pointer is replaced below while configId is still
  // needed for the type check.
  const std::shared_ptr<CurrencyItem> stored = slot->saveItem;
  // The piece goes back first: the slot is emptied only once the bag holds it again, so a
  // failed add never loses the piece.
  std::shared_ptr<CurrencyItem> back = PlayerData::GetCurrency().AddValue(*stored, true);
  if (!back) {
    engine::Log::Errorf("The storage tower could not put the piece of index {} (id {}) back into the bag; it stays stored",
                        itemIndex, stored->configId);
    return nullptr;
  }
  slot->saveItem = std::make_shared<CurrencyItem>();
  // The bag's new record can carry another running index, so equipment data kept under the old
  // index has to be moved to the new one.
  if (HelperMgr::Get<CurrencyHelper>().GetItemType(stored->configId) == EBagItemType::Equipment)
    PlayerData::GetDataForId<Equipment>(DataEnum::Equipment).SyncEquipItemIndex(itemIndex, back->index);
  Save();
  RaiseState();
  return back;
}
