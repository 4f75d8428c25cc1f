#pragma once
// The rebirth confirmation: explains the rebirth, offers the list of all talents, and on
// confirmation pauses the fight, performs the rebirth, fades the screen out and loads the boot
// scene. The mask it shows covers the screen and takes every tap during the fade.
#include "engine/scene/GameObject.h"

class UIRestartTipPanel : public engine::Component {
 public:
  static constexpr const char* kPanelName = "UIRestartTipPanel";
  static constexpr const char* kBootScene = "EnterScene";
  static constexpr float kMaskFade = 1.0f;
  static constexpr float kTextFade = 0.8f;
  static constexpr float kFirstTextDelay = 0.8f;
  static constexpr float kSecondTextDelay = 1.6f;

  engine::Ref<engine::GameObject> ReadyMask;

  void Start() override;
  void OnConfirmClick();
  void OnTipClick();
  void Close();

  bool Confirmed() const { return confirmed_; }

 private:
  bool confirmed_ = false;
};
