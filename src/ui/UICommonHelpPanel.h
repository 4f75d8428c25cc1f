#pragma once
// The help pop-up and the help point whose button opens it with the help of its feature.
#include "config/SystemHelpAppointHelper.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

class UICommonHelpPanel : public engine::Component {
 public:
  engine::Ref<engine::Text> txtTitle;
  engine::Ref<engine::Text> txt;

  // The title as the table stores it (not a text key), the help text translated.
  void ResetInit(ESystemHelpType type, int helpId);
  // The close control of the template.
  void Close();
  void OnDestroy() override;
};

class SystemHelpPoint : public engine::Component {
 public:
  ESystemHelpType type = ESystemHelpType::None;

  void OnHelpClick();
};
