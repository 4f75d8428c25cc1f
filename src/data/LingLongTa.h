#pragma once
// The storage tower: slots unlocked one after another, each keeping one item piece outside the
// bag (and so through every rebirth).
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/BassData.h"
#include "data/Currency.h"

struct LingLongTaItem {
  int32_t slotId = 0;
  // The stored piece's whole record, with the running index it had in the bag; null when
  // empty. An empty slot is written as a default item record, so one with configId 0 or less
  // counts as empty too.
  std::shared_ptr<CurrencyItem> saveItem;
  DATA_FIELDS(LingLongTaItem, slotId, saveItem)

  bool IsEmpty() const { return !saveItem || saveItem->configId <= 0; }
};

struct LingLongTaData {
  std::vector<std::shared_ptr<LingLongTaItem>> list;
  DATA_FIELDS(LingLongTaData, list)
};

class LingLongTa : public BassData {
 public:
  LingLongTaData _Data;
  // Slot id -> slot, the same records as in `list`.
  std::unordered_map<int32_t, std::shared_ptr<LingLongTaItem>> itemDic;

  DataEnum GetId() const override { return DataEnum::LingLongTa; }
  std::string InitData() override {
    _Data = LingLongTaData{};
    itemDic.clear();
    return data_record::Write(_Data);
  }

  bool CheckRed(const std::string& type) override;

  // Whether the slot has a record (empty or not).
  bool isUnlock(int32_t slotId) const { return itemDic.count(slotId) != 0; }
  // False for a slot the table does not know; true for its first slot; otherwise whether the
  // previous row's slot is unlocked.
  bool CheckLastSlotUnlock(int32_t slotId) const;
  // Adds the slot (empty) when it is not unlocked yet; always saves and raises the state event.
  // The caller pays the unlock cost.
  void UnlockSlot(int32_t slotId);
  // The slot's stored record (which may be an empty record), or null for a locked slot.
  std::shared_ptr<CurrencyItem> GetSlotSaveItem(int32_t slotId) const;
  // True when no unlocked slot is empty (also when none is unlocked).
  bool CheckMax() const;
  // A new list of the stored records of the non-empty slots, in unlock order.
  std::vector<std::shared_ptr<CurrencyItem>> GetSavingItemList() const;
  // Stores a bag piece (the same record, keeping its running index) and takes it out of the
  // bag: into that slot when it is empty, else into the first empty one; false when the
  // tower is full.
  bool AddItemToSlot(int32_t slotId, const std::shared_ptr<CurrencyItem>& saveItem);
  // Puts the stored piece of that running index back into the bag as a new piece (its stars
  // follow it) and answers its new record; null when no slot holds it or the bag took nothing.
  std::shared_ptr<CurrencyItem> GetOutItemFromSlot(int32_t itemIndex);
  void Save() { SaveRecord(_Data); }

  std::string DocumentText() const override { return data_record::Write(_Data); }
 protected:
  bool ReadDocument(const std::string& text, std::string& error) override {
    return ReadInto(_Data, LingLongTaData{}, text, error);
  }
  void AfterLoad() override;

 private:
  std::shared_ptr<LingLongTaItem> AddEmptySlot(int32_t slotId);
};
