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

  bool isUnlock(int32_t slotId) const { return itemDic.count(slotId) != 0; }
  // The slot's stored record (which may be an empty record), or null for a locked slot.
  std::shared_ptr<CurrencyItem> GetSlotSaveItem(int32_t slotId) const;
  // True when no unlocked slot is empty (also when none is unlocked).
  bool CheckMax() const;
  // A new list of the stored records of the non-empty slots, in unlock order.
  std::vector<std::shared_ptr<CurrencyItem>> GetSavingItemList() const;
  void Save() { SaveRecord(_Data); }

  std::string DocumentText() const override { return data_record::Write(_Data); }
 protected:
  bool ReadDocument(const std::string& text, std::string& error) override {
    return ReadInto(_Data, LingLongTaData{}, text, error);
  }
  void AfterLoad() override;
};
