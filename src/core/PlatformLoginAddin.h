#pragma once
// Shows the software-registration notice of the loading screen when the platform layer asks
// for it.
#include "engine/scene/GameObject.h"

class PlatformLoginAddin : public engine::Component {
 public:
  engine::GameObject* Ruanzhu = nullptr;

  void Start() override;
};
