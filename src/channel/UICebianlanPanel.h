#pragma once
// The side-bar reward: its entry shows only where the platform has a side bar; the panel
// (template "UICebianlanPannel") leads there, or pays the day's reward once the game was
// started from it.
#include "channel/LaunchRewardPanel.h"

namespace corvane {

class UICebianlanPanel : public LaunchRewardPanel {
 public:
  static constexpr const char* kPanelName = "UICebianlanPannel";

  void ResetInit() override;
  void GotoCebianlan();
  void GetAward();
  void OnDestroy() override;
};

class UICebianlanBtn : public engine::Component {
 public:
  void Start() override;
};

}  // namespace corvane
