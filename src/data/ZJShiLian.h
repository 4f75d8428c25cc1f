#pragma once
// The trial bosses: the boss of the day, the best damage per boss, the daily claim and red-dot
// flags, the day's challenger factor and the downloaded damage ranking.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/PlatformRecords.h"
#include "data/BassData.h"

struct ZJShiLianBossItem {
  int32_t bossId = 0;
  // Best damage x 10 + 3 once a damage is recorded; 0 = none.
  int64_t hurt = 0;
  std::string lastGetRewardTime;
  DATA_FIELDS(ZJShiLianBossItem, bossId, hurt, lastGetRewardTime)

  int64_t GetHurt() const { return hurt / 10; }
};

struct ZJShiLianData {
  float challengePersonRandValue = 0;
  std::vector<std::shared_ptr<ZJShiLianBossItem>> bossHurt;
  bool isGetRankReward = false;
  bool rewardLookRed = false;
  DATA_FIELDS(ZJShiLianData, challengePersonRandValue, bossHurt, isGetRankReward, rewardLookRed)
};

class ZJShiLian : public BassData {
 public:
  ZJShiLianData _Data;
  int32_t bossIdToday = 0;
  // Boss id -> its entry of `bossHurt`, the same records.
  std::unordered_map<int32_t, std::shared_ptr<ZJShiLianBossItem>> bossHurtDic;
  std::shared_ptr<RankData> player100ShiLianRank;

  DataEnum GetId() const override { return DataEnum::ZJShiLian; }
  std::string InitData() override;

  int32_t GetBossId() const { return bossIdToday; }
  // The best damage on that boss; 0 without an entry.
  int64_t GetBossHurt(int32_t bossId) const;
  std::string GetLastGetRewardDateTime(int32_t bossId) const;
  bool IsGetRankReward() const { return _Data.isGetRankReward; }
  const std::shared_ptr<RankData>& GetShiLianRankData() const { return player100ShiLianRank; }
  int32_t GetMyRank() const {
    return player100ShiLianRank && player100ShiLianRank->me ? player100ShiLianRank->me->rank : 9999;
  }
  // The boss of today's weekday of the game clock.
  void RefreshBossId();
  // A new factor between 1.1 and 1.5 for the shown number of challengers.
  void RandomChallengePersonRandValue();
  void Save() { SaveRecord(_Data); }

  std::string DocumentText() const override { return data_record::Write(_Data); }
 protected:
  bool ReadDocument(const std::string& text, std::string& error) override {
    return ReadInto(_Data, ZJShiLianData{}, text, error);
  }
  void AfterLoad() override;

 private:
  void ResetData();
};
