#pragma once
// The offline reward: the stored, capped seconds of absence and the rewards computed from them.
#include <gmpxx.h>

#include <cstdint>
#include <string>

#include "data/BassData.h"

struct OfflineRewardData {
  int64_t OfflineTime = 0;
  std::string yuqiReward = "0";
  std::string fangshiReward = "0";
  int32_t refreshCntReward = 0;
  bool isOverLimit = false;
  DATA_FIELDS(OfflineRewardData, OfflineTime, yuqiReward, fangshiReward, refreshCntReward, isOverLimit)
};

class OfflineReward : public BassData {
 public:
  OfflineRewardData _Data;
  // The counted seconds of this start-up's absence and the last computed rewards.
  int32_t offlineTime = 0;
  mpz_class yuqiReward = 0;
  mpz_class fangshiReward = 0;
  int32_t refreshCntReward = 0;

  DataEnum GetId() const override { return DataEnum::OfflineReward; }
  std::string InitData() override {
    _Data = OfflineRewardData{};
    offlineTime = 0;
    yuqiReward = 0;
    fangshiReward = 0;
    refreshCntReward = 0;
    return data_record::Write(_Data);
  }

  // The post-load pass: the absence since the last heartbeat joins the capped store, then the
  // rewards are computed and the document saved.
  void CtorLastCheck() override;

  int64_t GetOfflineTime() const { return _Data.OfflineTime; }
  // The cap of the store in seconds.
  int32_t GetOfflineTimeUpLimit() const;
  // Recomputes the three rewards from the stored time.
  void ComputeReward();
  // Pays the stored rewards and empties the store.
  void GetReward();
  // Empties the record only; the module fields keep the last computation.
  void ResetOfflineData();
  int32_t GetOffline_RefreshCnt() const { return refreshCntReward; }
  const mpz_class& GetOffline_YuQiReward() const { return yuqiReward; }
  const mpz_class& GetOffline_FangShiReward() const { return fangshiReward; }
  void Save() { SaveRecord(_Data); }

  std::string DocumentText() const override { return data_record::Write(_Data); }
 protected:
  bool ReadDocument(const std::string& text, std::string& error) override {
    return ReadInto(_Data, OfflineRewardData{}, text, error);
  }
};
