#pragma once
// Fades its own image in from alpha 0 to 1 at `speed` per second of scaled time, and with
// `isLoop` pulses back and forth. Only the alpha changes; the colour stays.
#include "engine/scene/Component.h"

namespace engine {
class Image;
}

class AlphaAnima : public engine::Component {
 public:
  float speed = 2;
  bool isLoop = false;
  float curAlpha = 0;
  engine::Image* obj = nullptr;
  bool isOnce = false;  // the single fade has finished

  void Start() override;
  void Update() override;
};
