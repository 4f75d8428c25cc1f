#pragma once
// A spinner: turns its object about its own axes by `dir` x `speed` degrees per second of
// scaled time.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class Trun : public engine::Component {
 public:
  float speed = 20;
  engine::Vec3 dir{0, 0, -1};
  engine::Vec3 srcdir;
  engine::Vec3 tempStep;

  void Start() override { srcdir = dir; }
  void Update() override;
  // Spins the other way.
  void ResetTrun() { dir = -dir; }
  // Spins as the template set it.
  void OnInitMy() { dir = srcdir; }
};
