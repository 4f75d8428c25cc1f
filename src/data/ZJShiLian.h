#pragma once
// The trial bosses: the boss of the day, the best damage per boss, the daily claim and red-dot
// flags, the day's challenger factor and the downloaded damage ranking.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/DateTime.h"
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
  // The last downloaded damage ranking and the boss it ranks: a claim takes its rank only
  // from the claimed boss's own ranking.
  std::shared_ptr<RankData> player100ShiLianRank;
  int32_t player100ShiLianRankBossId = 0;

  // The largest best damage the `hurt` encoding (best x 10 + 3) holds in 64 bits.
  static constexpr int64_t kMaxBestHurt = (INT64_MAX - 3) / 10;

  DataEnum GetId() const override { return DataEnum::ZJShiLian; }
  std::string InitData() override;
  void NextDay() override;
  bool CheckRed(const std::string& type) override;
  bool RunRed(const std::string& type) override;

  int32_t GetBossId() const { return bossIdToday; }
  // The best damage on that boss; 0 without an entry.
  int64_t GetBossHurt(int32_t bossId) const;
  // Records a fight's damage; true when it is the boss's new best (kept at kMaxBestHurt).
  bool SetBossHurt(int32_t bossId, int64_t add);
  // The shown share of the boss's health, falling through the day.
  float GetBossHpNow() const;
  // The shown number of challengers, growing through the day.
  int64_t GetChallengePerson() const;
  // The boss whose reward day today is, or -1.
  int32_t CheckInRewardDayBoss() const;

  void LoadRankData(int32_t bossId, std::function<void()> callback, int32_t start, int32_t end);
  const std::shared_ptr<RankData>& GetShiLianRankData() const { return player100ShiLianRank; }
  int32_t GetMyRank() const {
    return player100ShiLianRank && player100ShiLianRank->me ? player100ShiLianRank->me->rank : 9999;
  }
  bool IsGetRankReward() const { return _Data.isGetRankReward; }
  void SetRankReward(bool isGet);
  // Pays the boss's band for the player's rank and the full-clear extra, once a day.
  bool ExecuteGetRankReward(int32_t bossId);
  std::string GetLastGetRewardDateTime(int32_t bossId) const;
  void SetLastGetRewardTime(int32_t bossId, const DateTime& dateTime);
  void ResetNormalRewardState();
  void ShowPz(int itemId, int64_t count) const;

  // ---- exchange shop
  // The item of the shop row is held (a currency amount or pieces above 0).
  bool ContainShopId(int32_t shopId) const;
  // The row's item teaches an art the player holds learned in red quality.
  bool IsUsedShop(int32_t shopId) const;
  bool BuyShop(int32_t itemId, int32_t shopId);
  void AddShopItem(int32_t shopId);
  // Hands one piece back (taking it off first when worn); pays nothing itself. Answers
  // whether a piece went (false, and nothing changed, when none is held).
  bool HuiShouShop(int32_t shopId);

  // The boss of today's weekday of the game clock.
  void RefreshBossId();
  // A new factor between 1.1 and 1.5 for the shown number of challengers.
  void RandomChallengePersonRandValue();
  void Save() { SaveRecord(_Data); }

  std::string DocumentText() const override { return data_record::Write(_Data); }
 protected:
  bool ReadDocument(const std::string& text, std::string& error) override;
  void AfterLoad() override;

 private:
  void ResetData();
  // Seconds from today's midnight to now.
  static int64_t SecondsToday();
};
