#pragma once
// The worn weapon and armour (by the running index of their pieces), the critical level of
// each weapon type and the strengthening stars of every strengthened piece.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/BassData.h"

struct EquipItemData {
  int32_t itemIndex = 0;
  int32_t strongerXing = 0;
  DATA_FIELDS(EquipItemData, itemIndex, strongerXing)
};

struct EquipmentData {
  int32_t equipWeaponIndex = 0;
  int32_t equipHuJiaIndex = 0;
  int32_t jianCriticalLv = 1;
  int32_t qiangCriticalLv = 1;
  int32_t daoCriticalLv = 1;
  std::vector<std::shared_ptr<EquipItemData>> equipItems;
  DATA_FIELDS(EquipmentData, equipWeaponIndex, equipHuJiaIndex, jianCriticalLv, qiangCriticalLv, daoCriticalLv,
              equipItems)
};

class Equipment : public BassData {
 public:
  EquipmentData _Data;
  // Running index -> star record, the same records as in `equipItems`.
  std::unordered_map<int32_t, std::shared_ptr<EquipItemData>> equipItemDic;

  DataEnum GetId() const override { return DataEnum::Equipment; }
  std::string InitData() override {
    _Data = EquipmentData{};
    equipItemDic.clear();
    return data_record::Write(_Data);
  }

  int32_t GetEquipWeaponIndex() const { return _Data.equipWeaponIndex; }
  int32_t GetEquipHuJiaIndex() const { return _Data.equipHuJiaIndex; }
  // The piece's stars; 0 without a star record.
  int32_t GetStrongerXing(int32_t itemIndex) const;
  void Save() { SaveRecord(_Data); }

  // The rebirth hook (the last one of PlayerData::Restart); its rules come with the
  // equipment rules.
  virtual void Restart() {}

  std::string DocumentText() const override { return data_record::Write(_Data); }
 protected:
  bool ReadDocument(const std::string& text, std::string& error) override {
    return ReadInto(_Data, EquipmentData{}, text, error);
  }
  // The star map is derived state: built as soon as the document is in, so the stars read
  // right before the post-load pass too.
  void AfterLoad() override;
};
