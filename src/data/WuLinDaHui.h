#pragma once
// The weekly tournament: levels passed in the period, the period's end, the last claim and the
// downloaded tournament ranking.
#include <cstdint>
#include <memory>
#include <string>

#include "core/PlatformRecords.h"
#include "data/BassData.h"

struct WuLinDaHuiData {
  bool isCanRedLook = true;
  int32_t benQiPassLv = 0;
  int64_t lastGetRewardTime = -1;
  int64_t cleanTime = -1;
  DATA_FIELDS(WuLinDaHuiData, isCanRedLook, benQiPassLv, lastGetRewardTime, cleanTime)
};

class WuLinDaHui : public BassData {
 public:
  WuLinDaHuiData _Data;
  // The tournament ranking last stored by the ranking panel.
  std::shared_ptr<RankData> player100Rank;
  // True when the module is built and after every day change; false after the clean check.
  bool isNeedCheckClean = true;

  DataEnum GetId() const override { return DataEnum::WuLinDaHui; }
  std::string InitData() override {
    _Data = WuLinDaHuiData{};
    return data_record::Write(_Data);
  }
  void NextDay() override;
  bool CheckRed(const std::string& type) override;
  bool RunRed(const std::string& type) override;

  // A level was passed: one point, uploaded.
  void AddPassLv();
  int32_t GetPassLv() const { return _Data.benQiPassLv; }
  // The first seconds of the reward weekday (the duration parameter).
  bool CheckIsInRewardWeek() const;
  bool isCanGetReward() const;
  bool IsGetRankReward() const;
  // Pays the band of the stored rank; the reward panel checks the day first.
  bool ExecuteGetRankReward();
  void SetRankRewardState();
  // The player's rank in the stored ranking; 9999 without one.
  int32_t GetMyRank() const {
    return player100Rank && player100Rank->me ? player100Rank->me->rank : 9999;
  }
  void SetPlayer100Rank(std::shared_ptr<RankData> rankData) { player100Rank = std::move(rankData); }
  const std::shared_ptr<RankData>& GetPlayer100Rank() const { return player100Rank; }

  void CheckClean();
  void ResetCleanTime();
  void AutoResetPassLv();
  void SetNextCleanTime();
  bool IsNeedCheckClean() const { return isNeedCheckClean; }
  void SetNeedCheckState(bool state) { isNeedCheckClean = state; }
  void ShowPz(int itemId, int64_t count) const;
  void Save() { SaveRecord(_Data); }

  std::string DocumentText() const override { return data_record::Write(_Data); }
 protected:
  bool ReadDocument(const std::string& text, std::string& error) override {
    return ReadInto(_Data, WuLinDaHuiData{}, text, error);
  }

 private:
  static int RewardWeek();
};
