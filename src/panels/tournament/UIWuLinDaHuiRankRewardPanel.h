#pragma once
// The weekly tournament reward: the player's rank in the downloaded tournament ranking with
// the band it earns, the bands of the reward table, and the claim on the reward day.
#include "panels/tournament/WeeklyRankRewardPanel.h"

class UIWuLinDaHuiRankRewardPanel : public WeeklyRankRewardPanel {
 public:
  static constexpr const char* kName = "UIWuLinDaHuiRankRewardPanel";

  void Start() override { Init(); }
  void Init() { Build(); }
  void InitRankData() override;

 protected:
  int RewardWeekParameter() const override;
  int BandCount() const override;
  void InitBandRow(engine::GameObject* row, int index) override;
  bool IsClaimed() const override;
  bool CanClaimToday() const override;
  bool ExecuteClaim() override;
  void ShowState(bool claimed) override;
};
