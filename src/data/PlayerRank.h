#pragma once
// The world ranking: the downloaded ranking, the weekly reward's claim flag and red dot, and
// the avatar pictures of ranked players.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "core/PlatformRecords.h"
#include "data/BassData.h"

namespace engine {
class Sprite;
}

struct PlayerRankData {
  bool isGetRankReward = false;
  bool rewardRedLookState = false;
  DATA_FIELDS(PlayerRankData, isGetRankReward, rewardRedLookState)
};

class PlayerRank : public BassData {
 public:
  PlayerRankData _Data;
  // The last downloaded world ranking; empty until a download answers, and empty again after
  // an answer without a ranking.
  std::shared_ptr<RankData> player100WorldRank;
  std::unordered_map<std::string, std::shared_ptr<engine::Sprite>> playerAvatars;
  // A developer-tool offset that no rule reads.
  int32_t tempRank = 0;
  // A world download was asked for and has not answered yet.
  bool isLoadingWorldRank = false;

  DataEnum GetId() const override { return DataEnum::PlayerRank; }
  std::string InitData() override {
    _Data = PlayerRankData{};
    tempRank = 0;
    return data_record::Write(_Data);
  }
  void NextDay() override;
  bool CheckRed(const std::string& type) override;
  bool RunRed(const std::string& type) override;

  // The reward weekday from the reward hour on (the weekday parameter is compared as it is).
  bool CheckIsInRewardTime() const;
  // A full clear happened: the red dot follows the reward time.
  void RefreshRedLookState();
  void LoadWorldRankData(std::function<void()> callback);

  bool IsGetRankReward() const { return _Data.isGetRankReward; }
  void SetRankReward(bool isGet);
  const std::shared_ptr<RankData>& GetWorldRankData() const { return player100WorldRank; }
  const std::shared_ptr<RankData>& Get100Rank() const { return player100WorldRank; }
  // The player's rank in the stored ranking; 9999 without a ranking or without the player's row.
  int32_t GetMyRank() const;
  // Pays the band of the player's rank once a day; false when claimed or outside every band.
  bool ExecuteGetRankReward();
  void ShowPz(int itemId, int64_t count) const;

  std::shared_ptr<engine::Sprite> GetPlayerAvatar(const std::string& userId) const;
  // Keeps the first picture cached for a user id.
  void SetPlayerAvatar(const std::string& userId, std::shared_ptr<engine::Sprite> avatar);
  void GM_PromoteTempRank(int32_t rank) { tempRank += rank; }
  void Save() { SaveRecord(_Data); }

  std::string DocumentText() const override { return data_record::Write(_Data); }
 protected:
  bool ReadDocument(const std::string& text, std::string& error) override {
    return ReadInto(_Data, PlayerRankData{}, text, error);
  }
};
