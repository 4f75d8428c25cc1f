#pragma once
// The regional ranking: the chosen province, the player's weekly power value and the current
// and archived province rankings.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/PlatformRecords.h"
#include "data/BassData.h"

struct DiQuRankItemData {
  int32_t diquId = 0;
  int64_t score = 0;
  DATA_FIELDS(DiQuRankItemData, diquId, score)
};

struct ShiLiData {
  int32_t myDiquID = 0;
  std::vector<std::shared_ptr<DiQuRankItemData>> lastRank;
  std::vector<std::shared_ptr<DiQuRankItemData>> curRank;
  int64_t lastGetRewardTime = -1;
  int64_t cleanTime = -1;
  bool isCanRedLookBack = true;
  int32_t shiliValue = -1;
  int32_t shiliValue_show = -1;
  int32_t shiliValue_last = 0;
  DATA_FIELDS(ShiLiData, myDiquID, lastRank, curRank, lastGetRewardTime, cleanTime, isCanRedLookBack, shiliValue,
              shiliValue_show, shiliValue_last)
};

class ShiLi : public BassData {
 public:
  ShiLiData _Data;
  // True when the module is built and after every day change; false after the clean check.
  bool isNeedCheckClean = true;

  DataEnum GetId() const override { return DataEnum::ShiLi; }
  std::string InitData() override {
    _Data = ShiLiData{};
    return data_record::Write(_Data);
  }
  void CtorLastCheck() override { CheckShiLiValue(); }
  void NextDay() override;
  bool CheckRed(const std::string& type) override;
  bool RunRed(const std::string& type) override;

  int32_t GetMyDiQuId() const { return _Data.myDiquID; }
  void SetMyDiQuId(int32_t id);
  int32_t GetMyShiLiValue() const { return _Data.shiliValue; }
  int32_t GetShowShiLiValue() const { return _Data.shiliValue_show > 0 ? _Data.shiliValue_show : 0; }
  int32_t GetLastShiLiValue() const { return _Data.shiliValue_last; }
  const std::vector<std::shared_ptr<DiQuRankItemData>>& GetLastRankList() const { return _Data.lastRank; }
  // A document without a computed value starts from the full clears so far.
  void CheckShiLiValue();
  // A full clear happened (the rebirth hall calls it): the value rises and is uploaded.
  virtual void AddMyShiLiValue();
  // Outside the reward day the shown value follows the value.
  void CheckSyncRealShiLi();
  // The downloaded province scores become the current ranking, by region id.
  void RecordCurRankInfo(const std::vector<ShiLiRankItemData>& rankData);

  void CheckClean();
  void ResetCleanTime();
  // Archives the ranking once the period end lies more than 2 s behind.
  void TryMoveCurRankToLastRank();
  void MoveCurRankToLastRank();
  void SetNextCleanTime();
  bool IsNeedCheckClean() const { return isNeedCheckClean; }
  void SetNeedCheckState(bool state) { isNeedCheckClean = state; }

  bool CheckIsInRewardWeek() const;
  bool isCanGetReward() const;
  bool IsGetRankReward() const;
  bool ExecuteGetRankReward(int32_t myZoneRank);
  void SetRankRewardState();
  void ShowPz(int itemId, int64_t count) const;
  void Save() { SaveRecord(_Data); }

  std::string DocumentText() const override { return data_record::Write(_Data); }
 protected:
  bool ReadDocument(const std::string& text, std::string& error) override {
    return ReadInto(_Data, ShiLiData{}, text, error);
  }

 private:
  static int RewardWeek();
};
