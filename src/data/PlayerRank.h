#pragma once
// The world ranking: the downloaded ranking, the weekly reward's claim flag and red dot, and
// the avatar pictures of ranked players.
#include <cstdint>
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
  // The last downloaded world ranking; empty until a download answers.
  std::shared_ptr<RankData> player100WorldRank;
  std::unordered_map<std::string, std::shared_ptr<engine::Sprite>> playerAvatars;
  // A developer-tool offset that no rule reads.
  int32_t tempRank = 0;

  DataEnum GetId() const override { return DataEnum::PlayerRank; }
  std::string InitData() override {
    _Data = PlayerRankData{};
    tempRank = 0;
    return data_record::Write(_Data);
  }

  bool IsGetRankReward() const { return _Data.isGetRankReward; }
  const std::shared_ptr<RankData>& GetWorldRankData() const { return player100WorldRank; }
  const std::shared_ptr<RankData>& Get100Rank() const { return player100WorldRank; }
  // The player's rank in the stored ranking; 9999 without a ranking or without the player's row.
  int32_t GetMyRank() const;
  void Save() { SaveRecord(_Data); }

  std::string DocumentText() const override { return data_record::Write(_Data); }
 protected:
  bool ReadDocument(const std::string& text, std::string& error) override {
    return ReadInto(_Data, PlayerRankData{}, text, error);
  }
};
