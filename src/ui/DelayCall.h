#pragma once
// Fires its notification once, `delayTime` seconds of scaled time after it was enabled (or
// reset), then disables itself.
#include "engine/reflect/Fields.h"
#include "engine/scene/Component.h"

class DelayCall : public engine::Component {
 public:
  float delayTime = 1;
  float curTime = 0;
  engine::BoundEvent eventCall;

  void OnEnable() override { curTime = delayTime; }
  void Update() override;
  void ResetTime();
};
