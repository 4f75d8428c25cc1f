#pragma once
// The worn weapon and armour (by the running index of their pieces), the critical level of
// each weapon type and the strengthening stars of every strengthened piece.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "config/ConfigEnums.h"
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
  // Clears a worn index whose piece is gone, saves, then rebuilds the star map.
  void CtorLastCheck() override;

  // --- Queries ---
  int32_t GetEquipWeaponIndex() const { return _Data.equipWeaponIndex; }
  int32_t GetEquipHuJiaIndex() const { return _Data.equipHuJiaIndex; }
  // The default weapon's equipment id when none is worn; 0 when the worn piece is gone.
  int32_t GetEquipWeaponEquipId() const;
  // 0 when no armour is worn or its piece is gone.
  int32_t GetEquipHuJiaEquipId() const;
  EWeaponType GetEquipWeaponType() const;
  // 0 for the weapon type None.
  int32_t GetEquipWeaponCriticalLv() const;
  float GetEquipWeaponCritical() const;
  // The critical chance in percent with one decimal ("." on every locale).
  std::string GetEquipWeaponCriticalShowNumber() const;
  int64_t GetEquipWeaponYi() const;
  int32_t GetEquipWeaponAttribute(EAttribute attribute) const;
  int32_t GetEquipHuJiaAttribute(EAttribute attribute) const;
  // E(a) of the attribute totals: worn weapon plus worn armour.
  int32_t GetEquipTotalAttribute(EAttribute attribute) const;
  // The provided values of every owned trinket piece that provides `attribute`.
  int32_t GetQiWuAttribute(EAttribute attribute) const;
  // The piece's stars; 0 without a star record.
  int32_t GetStrongerXing(int32_t itemIndex) const;
  int32_t GetWeaponStrongAttr(int32_t itemIndex, EAttribute attribute) const;
  int32_t GetHuJiaStrongAttr(int32_t itemIndex, EAttribute attribute) const;
  bool IsEquipRedWeapon() const;
  std::string GetHitEffectName() const;

  // --- Changes ---
  void EquipWeapon(int32_t itemIndex);
  void EquipHuJia(int32_t itemIndex);
  void EmptyWeapon();
  void EmptyHuJia();
  // Before an exchange shop takes an item back: the slot wearing a piece of it empties.
  void TakeOffItem(int32_t itemId);
  // One strengthening attempt: true when it was paid for, successful or not.
  bool ExecuteStronger(int32_t itemIndex);
  // The fight controller's rolls of one hit.
  bool ComputeEquipWeaponIsCritical();
  bool ComputeEquipWeaponIsPromoteCritical();
  // A stored piece came back under a new running index: its stars follow it.
  void SyncEquipItemIndex(int32_t oldIndex, int32_t newIndex);
  void Save() { SaveRecord(_Data); }

  // The rebirth hook (the last one of PlayerData::Restart): only the stars of the pieces in
  // the storage tower are kept.
  virtual void Restart();

  std::string DocumentText() const override { return data_record::Write(_Data); }
 protected:
  bool ReadDocument(const std::string& text, std::string& error) override {
    return ReadInto(_Data, EquipmentData{}, text, error);
  }
  // The star map is derived state: built as soon as the document is in, so the stars read
  // right before the post-load pass too.
  void AfterLoad() override;

 private:
  void RebuildStarMap();
  // The equipment id of the piece with that running index; 0 when no piece has it.
  int32_t PieceEquipId(int32_t itemIndex) const;
  // The provided attribute of a worn slot's equipment; None when the slot or its piece is empty.
  EAttribute WornProvideAttribute(int32_t itemIndex) const;
  int32_t SlotAttribute(int32_t itemIndex, EEquipType type, EAttribute attribute) const;
  int32_t StrongAttr(int32_t itemIndex, EEquipType type, EAttribute attribute) const;
  int32_t* CriticalLvField(EWeaponType type);
  float ArtifactCriticalBonus() const;
  void OnWeaponChange();
};
