#pragma once
// The flight panel of the feature-unlock pop-up ("UIFlySystemIconPanel"): a copy of the
// feature's icon waits 0.6 s, then flies in 1 s to the feature's gate and takes its size; on
// landing the feature opens and the gate's icon shows again. All on scaled time.
#include <functional>

#include "config/ConfigEnums.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Image;
}

class UIFlySystemIcon : public engine::Component {
 public:
  static constexpr float kPauseSeconds = 0.6f;
  static constexpr float kFlightSeconds = 1.0f;

  engine::Ref<engine::GameObject> FlyIcon;
  ESystemType _curSystemType = ESystemType::None;

  void CloneImage(ESystemType SystemType, engine::Image* cloneObj);
  void MoveTo(std::function<void()> finishCall);
};
