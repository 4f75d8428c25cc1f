#pragma once
// The version holder; no rule of the game reads it, the document keeps its form.
#include <cstdint>
#include <string>

#include "data/BassData.h"

struct DataSyncRoot {
  int64_t version = 0;
  DATA_FIELDS(DataSyncRoot, version)
};

class DataSync : public BassData {
 public:
  DataSyncRoot _Data;

  DataEnum GetId() const override { return DataEnum::DataSync; }
  std::string InitData() override {
    _Data = DataSyncRoot{};
    return data_record::Write(_Data);
  }

  std::string DocumentText() const override { return data_record::Write(_Data); }
 protected:
  bool ReadDocument(const std::string& text, std::string& error) override {
    return ReadInto(_Data, DataSyncRoot{}, text, error);
  }
};
