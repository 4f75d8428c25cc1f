#pragma once
// The flight of a plain damage number: launched up and sideways, it falls under gravity and
// fades out, then parks itself in the pool "damageNumber". Scaled time.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class ParabolicMotion : public engine::Component {
 public:
  engine::Vec3 velocity;  // world units per second
  float gravity = 26;
  float upsp_downLimit = 5;
  float upsp_upLimit = 8;
  float lifeTime = 1.5f;
  bool isStart = false;

  // Back to the start state: fully visible, not flying, at rest.
  void ResetInit();
  // Launches the flight and its fade.
  void Initialize();

  void Update() override;
};
