#pragma once
// Applies the rendering-quality preset of the performance setting when its object (the main
// light's) is enabled.
#include "engine/scene/Component.h"

namespace engine {
class Light;
class RenderPipelineAsset;
}  // namespace engine

class XingnengReset : public engine::Component {
 public:
  engine::RenderPipelineAsset* PipelineAsset = nullptr;
  engine::Light* MainLight = nullptr;

  void OnEnable() override;
  void SetMinQ();
  void SetCententQ();
  void SetSuperQ();
};
