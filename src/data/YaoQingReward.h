#pragma once
// The invitation reward: invitees reported by the platform and the stages paid with them.
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/PlatformRecords.h"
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
  // Every id of either list: the platform reports the whole invitee list each time, so the
  // membership test runs once per reported id against everything already held.
  std::unordered_set<int32_t> knownIds;

  DataEnum GetId() const override { return DataEnum::YaoQingReward; }
  std::string InitData() override {
    _Data = YaoQingRewardData{};
    knownIds.clear();
    return data_record::Write(_Data);
  }
  void NextDay() override;

  bool IsOpen() const { return _Data.releaseOpenDay <= 0; }
  int32_t GetCurStage() const { return _Data.alreadyFinishStage + 1; }
  int32_t GetCurProcess() const { return static_cast<int32_t>(_Data.noRewardIDList.size()); }
  // Adds the ids not seen before, in order.
  void SetYaoQingInfos(const std::vector<YaoQingInfo>& infos);
  bool CheckCurStageFinish() const;
  bool CheckAllFinish() const;
  // Pays the current stage and uses its invitees; refused (nothing paid) while too few are held.
  void ExecuteReward();
  void ExecuteItemReward(int32_t itemId, int32_t count);
  void SendReceiveInviteReward(int32_t finishNum);
  void Save() { SaveRecord(_Data); }

  std::string DocumentText() const override { return data_record::Write(_Data); }
 protected:
  bool ReadDocument(const std::string& text, std::string& error) override {
    return ReadInto(_Data, YaoQingRewardData{}, text, error);
  }
  // The feature is always open: the opening delay is set to 0 after every load.
  void AfterLoad() override;
};
