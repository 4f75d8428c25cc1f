#pragma once
// The rebirth hall's entry on the main screen: a lock mark while the feature is closed. The
// button's own feature gate and menu button do the opening.
#include "engine/scene/GameObject.h"

class ZhenWuDianBtn : public engine::Component {
 public:
  engine::Ref<engine::GameObject> lockTip;

  void Start() override { Refresh(); }
  void Refresh();
};
