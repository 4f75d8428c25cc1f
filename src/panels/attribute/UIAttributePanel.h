#pragma once
// The hero's attribute panel: the totals are AttributeBox cells of the template; the panel's
// own part is the talent line, shown once the ladder has been cleared, and its tip button.
#include "engine/scene/GameObject.h"

class UIAttributePanel : public engine::Component {
 public:
  static constexpr const char* kPanelName = "UIAttributePanel";
  static constexpr const char* kTalentListPanel = "UIAllTalentPanel";

  engine::Ref<engine::GameObject> Talent;

  void Start() override { Init(); }
  void Init();
  void OnTipClick();
};
