#pragma once
// The weekly regional reward: the own region's place (given by the opener) with the band it
// earns when the player's own shown value is above 0, the bands of the regional reward
// table, and the claim on the reward day.
#include <vector>

#include "panels/tournament/WeeklyRankRewardPanel.h"

class UIShiLiRankRewardItem : public engine::Component {
 public:
  engine::Image* imgRank = nullptr;
  engine::Text* txtRank = nullptr;
  std::vector<engine::Ref<UIItem>> items;

  void Init(int configIndex);
};

class UIShiLiRankRewardPanel : public WeeklyRankRewardPanel {
 public:
  static constexpr const char* kName = "UIShiLiRankRewardPanel";

  engine::Ref<engine::GameObject> InRankNoRewardFlag;
  int myZoneRank = 0;

  void Init(int myZoneRank);
  void InitRankData() override;

 protected:
  int RewardWeekParameter() const override;
  int BandCount() const override;
  void InitBandRow(engine::GameObject* row, int index) override;
  bool IsClaimed() const override;
  bool CanClaimToday() const override;
  bool ExecuteClaim() override;
  void ShowState(bool claimed) override;

 private:
  bool HasReward() const;
};
