#pragma once
// The payment log; no rule of the game reads it, the document keeps its form.
#include <cstdint>
#include <string>
#include <vector>

#include "data/BassData.h"

struct PayDataItem {
  std::string tradeno;
  int32_t state = 0;
  DATA_FIELDS(PayDataItem, tradeno, state)
};

struct PayData {
  std::vector<PayDataItem> data;
  DATA_FIELDS(PayData, data)
};

class Pay : public BassData {
 public:
  PayData _data;

  DataEnum GetId() const override { return DataEnum::Pay; }
  std::string InitData() override {
    _data.data.clear();
    return data_record::Write(_data);
  }

  std::string DocumentText() const override { return data_record::Write(_data); }
 protected:
  bool ReadDocument(const std::string& text, std::string& error) override {
    return ReadInto(_data, PayData{}, text, error);
  }
};
