#pragma once
// Three daily counters that no rule of the game reads; the document keeps its form.
#include <cstdint>
#include <string>

#include "data/BassData.h"

struct FeelData {
  int32_t feel1Cnt = 0;
  int32_t feel2Cnt = 0;
  int32_t passLvTake = 0;
  DATA_FIELDS(FeelData, feel1Cnt, feel2Cnt, passLvTake)
};

class Feel : public BassData {
 public:
  FeelData _data;

  DataEnum GetId() const override { return DataEnum::Feel; }
  std::string InitData() override {
    _data = FeelData{};
    return data_record::Write(_data);
  }
  void NextDay() override {
    _data = FeelData{};
    SaveRecord(_data);
  }

  std::string DocumentText() const override { return data_record::Write(_data); }
 protected:
  bool ReadDocument(const std::string& text, std::string& error) override {
    return ReadInto(_data, FeelData{}, text, error);
  }
};
