#pragma once
// The question before a slot is unlocked: the unlock item with the slot's cost. The panel
// pays, then the tower records the slot.
#include <cstdint>

#include "engine/scene/GameObject.h"

class UIItemResumeState;

class UILingLongTaUnlockPanel : public engine::Component {
 public:
  static constexpr const char* kPanelName = "UILingLongTaUnlockPanel";

  int32_t slotId = 0;
  engine::Ref<UIItemResumeState> resumeState;

  void Init(int32_t slotId_);
  void OnUnlockClick();
  void Close();
};
