#pragma once
// The invitation reward: invitees reported by the platform and the stages paid with them.
#include <cstdint>
#include <string>
#include <vector>

#include "data/BassData.h"

struct YaoQingRewardData {
  int32_t alreadyFinishStage = 0;
  std::vector<int32_t> noRewardIDList;
  std::vector<int32_t> alreadyRewardIDList;
  int32_t releaseOpenDay = 0;
  DATA_FIELDS(YaoQingRewardData, alreadyFinishStage, noRewardIDList, alreadyRewardIDList, releaseOpenDay)
};

class YaoQingReward : public BassData {
 public:
  YaoQingRewardData _Data;

  DataEnum GetId() const override { return DataEnum::YaoQingReward; }
  std::string InitData() override {
    _Data = YaoQingRewardData{};
    return data_record::Write(_Data);
  }

  bool IsOpen() const { return _Data.releaseOpenDay <= 0; }
  int32_t GetCurStage() const { return _Data.alreadyFinishStage + 1; }
  int32_t GetCurProcess() const { return static_cast<int32_t>(_Data.noRewardIDList.size()); }
  void Save() { SaveRecord(_Data); }

  std::string DocumentText() const override { return data_record::Write(_Data); }
 protected:
  bool ReadDocument(const std::string& text, std::string& error) override {
    return ReadInto(_Data, YaoQingRewardData{}, text, error);
  }
  // The feature is always open: the opening delay is set to 0 after every load.
  void AfterLoad() override { _Data.releaseOpenDay = 0; }
};
