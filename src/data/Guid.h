#pragma once
// How far the player has come in the tutorial guide, and whether the opening story was shown.
#include <cstdint>
#include <string>

#include "data/BassData.h"

struct GuidDataItem {
  int32_t id = 0;
  bool isNew = true;
  DATA_FIELDS(GuidDataItem, id, isNew)
};

class Guid : public BassData {
 public:
  GuidDataItem _Data;

  DataEnum GetId() const override { return DataEnum::Guid; }
  std::string InitData() override {
    _Data.id = 0;
    _Data.isNew = true;
    return data_record::Write(_Data);
  }

  int32_t GetCurId() const { return _Data.id; }
  void Save() { SaveRecord(_Data); }

  std::string DocumentText() const override { return data_record::Write(_Data); }
 protected:
  bool ReadDocument(const std::string& text, std::string& error) override {
    return ReadInto(_Data, GuidDataItem{}, text, error);
  }
};
