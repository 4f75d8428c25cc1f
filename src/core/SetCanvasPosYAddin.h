#pragma once
// Derives its object's depth from its height (z = 0.1 y) when it starts.
#include "engine/scene/Component.h"

class SetCanvasPosYAddin : public engine::Component {
 public:
  void Start() override;
};
