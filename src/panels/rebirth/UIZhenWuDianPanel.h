#pragma once
// The rebirth hall: a records page and an artifact page behind a tab group, and the rebirth
// button, shown only once the present run is cleared.
#include "engine/scene/GameObject.h"
#include "ui/TapGroup.h"

class UIZhenWuDianPanel : public engine::Component {
 public:
  static constexpr const char* kPanelName = "UIZhenWuDianPanel";
  static constexpr const char* kConfirmPanel = "UIRestartTipPanel";

  engine::Ref<engine::GameObject> restartBtn;
  engine::Ref<TapGroup> tap;

  // The hall draws its rebirth button as it starts, so whoever opens it sees the present state.
  void Start() override;
  void ShowTap(int index);
  void Refresh();
  void OnChongRuJHClick();
  void Close();
};
