#pragma once
// The bag level and what derives from it; the pieces themselves are the currency module's.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/BassData.h"

struct CurrencyItem;

struct BagData {
  int32_t bagLv = 0;
  DATA_FIELDS(BagData, bagLv)
};

class Bag : public BassData {
 public:
  BagData _Data;
  // Art manuals whose combination recipe the player can complete.
  std::vector<int32_t> canCombineMateriaIdlList;

  DataEnum GetId() const override { return DataEnum::Bag; }
  std::string InitData() override {
    // A new bag starts at level 1; the record's own default is 0.
    _Data = BagData{};
    _Data.bagLv = 1;
    canCombineMateriaIdlList.clear();
    return data_record::Write(_Data);
  }
  void CtorLastCheck() override;
  bool CheckRed(const std::string& type) override;
  bool RunRed(const std::string& type) override;

  int32_t GetBagLv() const { return _Data.bagLv; }
  int32_t GetBagCapacity() const;
  // Whether one more piece fits; the currency module's adds never ask, their callers do.
  bool CheckCapacityValid() const;
  bool Upgrade();
  void SetCombineDirty();
  void RemoveItemIndexRed(int32_t itemIndex);
  // The one-time catch-up of the level for a bag far over the level-1 capacity.
  void CheckBagLvBaoDi();
  void Save() { SaveRecord(_Data); }

  // Developer-tool hooks.
  void GM_AddGenJi(int num) { (void)num; }
  void GM_AddJianYi(int num) { (void)num; }
  void GM_AddQiangYi(int num) { (void)num; }
  void GM_AddDaoYi(int num) { (void)num; }
  void GM_AddShenFa(int num) { (void)num; }
  void GM_AddZhenQi(int num) { (void)num; }
  void GM_AddShouYi(int num) { (void)num; }
  void GM_AddFuYuan(int num) { (void)num; }
  void ClearGM() { Save(); }
  void GM_ResetBagLv() {
    _Data.bagLv = 1;
    Save();
  }

  std::string DocumentText() const override { return data_record::Write(_Data); }
 protected:
  bool ReadDocument(const std::string& text, std::string& error) override {
    return ReadInto(_Data, BagData{}, text, error);
  }

 private:
  bool AnyNew(const std::function<bool(const CurrencyItem&)>& match) const;
  bool IsCombinablePiece(int32_t index) const;
};
