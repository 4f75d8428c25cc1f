#pragma once
// Fades its own text between `minA` and `maxA` at `speed` per second of scaled time, starting
// at `minA`; with `isLoop` it pulses, without it stops at `maxA`. Only the alpha changes.
#include "engine/scene/Component.h"

namespace engine {
class Text;
}

class AlphaTextAnima : public engine::Component {
 public:
  float speed = 2;
  float maxA = 1;
  float minA = 0;
  bool isLoop = false;
  float curAlpha = 0;
  engine::Text* obj = nullptr;
  bool isOnce = false;

  void Start() override;
  void Update() override;
};
