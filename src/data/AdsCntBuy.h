#pragma once
// Advert purchase counts per id (the advert purchase buttons count their uses here). Kept
// through the rebirth, no daily reset.
#include <cstdint>
#include <string>
#include <vector>

#include "data/BassData.h"

struct AdsCntBuyItem {
  int32_t id = 0;
  int32_t cnt = 0;
  DATA_FIELDS(AdsCntBuyItem, id, cnt)
};

struct AdsCntBuyData {
  std::vector<AdsCntBuyItem> data;
  DATA_FIELDS(AdsCntBuyData, data)
};

class AdsCntBuy : public BassData {
 public:
  AdsCntBuyData _data;

  DataEnum GetId() const override { return DataEnum::AdsCntBuy; }
  std::string InitData() override {
    _data.data.clear();
    return data_record::Write(_data);
  }
  void AddCnt(int32_t id);
  // 0 for an id never counted.
  int32_t GetCnt(int32_t id) const;
  void Save() { SaveRecord(_data); }

  std::string DocumentText() const override { return data_record::Write(_data); }
 protected:
  bool ReadDocument(const std::string& text, std::string& error) override {
    return ReadInto(_data, AdsCntBuyData{}, text, error);
  }
};
