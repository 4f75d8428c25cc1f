#pragma once
// A panel's entry: scale 0, then from 0.5 to `maxScale` + 0.1 in 0.15 s and back to
// `maxScale` in 0.1 s; then its notification.
#include "engine/reflect/Fields.h"
#include "engine/scene/Component.h"

class PanelScaleIn : public engine::Component {
 public:
  engine::BoundEvent CallFinish;
  float maxScale = 1;

  void Start() override;
};
