#pragma once
// The badge of the next stage's reward preview: how many more invitees that stage needs.
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

class UIYaoqingAddin : public engine::Component {
 public:
  engine::Ref<engine::Text> content;

  void SetValueContent(int cnt);
};
