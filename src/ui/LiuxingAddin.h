#pragma once
// A shooting star: picks one of its flights at random, turns its object to the flight's angle,
// places `liuxingShow` at the flight's start and moves it to the flight's end in 7 s, waits 1 s
// and flies again, while it stays enabled. The three lists must hold one entry per flight.
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class RectTransform;
}

class LiuxingAddin : public engine::Component {
 public:
  std::vector<engine::Vec2> targetPosArray;
  std::vector<engine::Vec2> InitPosArray;
  std::vector<float> RotationArray;  // degrees about the view axis
  engine::Ref<engine::RectTransform> liuxingShow;
  int curIndex = 0;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void RandomFly();

 private:
  engine::TweenRef flight_;
  bool ready_ = false;
};
