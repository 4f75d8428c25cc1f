#pragma once
// The bag level and what derives from it; the pieces themselves are the currency module's.
#include <cstdint>
#include <string>
#include <vector>

#include "data/BassData.h"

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

  int32_t GetBagLv() const { return _Data.bagLv; }
  void Save() { SaveRecord(_Data); }

  std::string DocumentText() const override { return data_record::Write(_Data); }
 protected:
  bool ReadDocument(const std::string& text, std::string& error) override {
    return ReadInto(_Data, BagData{}, text, error);
  }
};
