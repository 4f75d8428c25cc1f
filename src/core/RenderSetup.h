#pragma once
// Three fixed rendering presets for buttons of the scene content; the frame rate stays.
#include "engine/scene/Component.h"

namespace engine {
class Light;
class RenderPipelineAsset;
}  // namespace engine

class RenderSetup : public engine::Component {
 public:
  engine::RenderPipelineAsset* PipelineAsset = nullptr;
  engine::Light* MainLight = nullptr;  // scene data

  void SetMinQ();
  void SetCententQ();
  void SetSuperQ();
};
