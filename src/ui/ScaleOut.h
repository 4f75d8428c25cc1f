#pragma once
// StartAnima() blows its object up to `ScaleValue` and lets it shrink back to 1 at one unit
// per second of scaled time.
#include "engine/scene/Component.h"

class ScaleOut : public engine::Component {
 public:
  float ScaleValue = 1;
  bool isRun = false;
  float curScale = 1;

  void StartAnima();
  void Update() override;
};

// For ever: the scale grows from 0 to `maxScale` in 1 s while its image fades from 1 to 0.
class ScaleOutAndFadeOut : public engine::Component {
 public:
  float maxScale = 1;

  void Start() override;
};
