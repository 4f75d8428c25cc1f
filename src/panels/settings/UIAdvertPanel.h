#pragma once
// The notice panel: the one notice of the notice table that the parameter "advert_id" names.
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

class UIAdvertPanel : public engine::Component {
 public:
  static constexpr const char* kPanelName = "UIAdvertPanel";

  engine::Ref<engine::Text> txt;

  void Start() override { ResetInit(); }
  void OnDestroy() override;
  void ResetInit();
  // The close control of the template: the panel goes at once.
  void Close();
};
