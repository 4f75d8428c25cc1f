#pragma once
// The clear-data panel: a warning, a confirm that wipes all progress and starts the game over
// from the boot scene, and a cancel that closes.
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

class UIClearDataPanel : public engine::Component {
 public:
  static constexpr const char* kPanelName = "UIClearDataPanel";

  engine::Ref<engine::Text> desc;  // its text comes from the template

  void OnDestroy() override;
  void Click();
  // The cancel control of the template: the panel goes at once.
  void Close();
};
