#pragma once
// Whether today's reward for starting the game from the host platform's sidebar was taken.
#include <string>

#include "data/BassData.h"

struct CebianlanData {
  bool isAward = false;
  DATA_FIELDS(CebianlanData, isAward)
};

class Cebianlan : public BassData {
 public:
  CebianlanData _data;

  DataEnum GetId() const override { return DataEnum::Cebianlan; }
  std::string InitData() override {
    _data.isAward = false;
    return data_record::Write(_data);
  }
  void Save() { SaveRecord(_data); }

  std::string DocumentText() const override { return data_record::Write(_data); }
 protected:
  bool ReadDocument(const std::string& text, std::string& error) override {
    return ReadInto(_data, CebianlanData{}, text, error);
  }
};
