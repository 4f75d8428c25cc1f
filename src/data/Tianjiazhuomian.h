#pragma once
// Whether today's reward for starting the game from a shortcut on the home screen was taken.
#include <string>

#include "data/BassData.h"

struct TianjiazhuomianData {
  bool isAward = false;
  DATA_FIELDS(TianjiazhuomianData, isAward)
};

class Tianjiazhuomian : public BassData {
 public:
  TianjiazhuomianData _data;

  DataEnum GetId() const override { return DataEnum::Tianjiazhuomian; }
  std::string InitData() override {
    _data.isAward = false;
    return data_record::Write(_data);
  }
  void Save() { SaveRecord(_data); }

  std::string DocumentText() const override { return data_record::Write(_data); }
 protected:
  bool ReadDocument(const std::string& text, std::string& error) override {
    return ReadInto(_data, TianjiazhuomianData{}, text, error);
  }
};
