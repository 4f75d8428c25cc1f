#pragma once
// The home-screen reward: its entry shows only where the platform can add the game to the
// home screen; the panel adds the shortcut, or pays the day's reward once the game was
// started from it.
#include "channel/LaunchRewardPanel.h"
#include "ui/UIItem.h"

namespace corvane {

class UITianjiazhuomianPanel : public LaunchRewardPanel {
 public:
  engine::Ref<UIItem> AwardBox;  // template

  void ResetInit() override;
  void Goto();
  void GetAward();
};

class UITianjiazhuomianBtn : public engine::Component {
 public:
  static constexpr const char* kPanelName = "UITianjiazhuomianPannel";

  void Start() override;
  void ClickPanel();
};

}  // namespace corvane
