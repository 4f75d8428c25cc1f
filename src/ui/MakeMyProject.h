#pragma once
// Ten quick taps reveal a hidden object: each tap restarts a 2-second window (unscaled time);
// when a window runs out the count starts again.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
}

class MakeMyProject : public engine::Component {
 public:
  engine::Ref<engine::GameObject> show;  // template
  int itime = 0;
  float fdt = 2;

  static constexpr int kTaps = 10;
  static constexpr float kWindow = 2;

  void MakePj();
  void Update() override;
};
