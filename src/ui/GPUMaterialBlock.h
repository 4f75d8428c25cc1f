#pragma once
// Reads its sprite renderer's property block when it starts and writes it back once, on the
// first frame after.
#include "engine/scene/Component.h"
#include "engine/ui/MaterialPropertyBlock.h"

namespace engine {
class SpriteRenderer;
}

class GPUMaterialBlock : public engine::Component {
 public:
  engine::SpriteRenderer* render = nullptr;
  engine::MaterialPropertyBlock prop;
  bool isRun = true;

  void Start() override;
  void Update() override;
};
