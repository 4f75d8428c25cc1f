#pragma once
// Each time it is enabled, its canvas group's alpha runs from 1 to 0 in 0.2 s and back, for
// as long as it stays enabled.
#include "engine/anim/Tween.h"
#include "engine/scene/Component.h"

class Blink : public engine::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::TweenRef tween_;
};
