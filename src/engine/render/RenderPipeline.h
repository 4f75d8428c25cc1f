#pragma once
// The render pipeline's quality values that presets set and read back: render scale,
// multisampling and the main light's shadows (the target frame rate is the world's,
// Time::SetTargetFrameRate). One set per run (the Runtime's): the last preset applied wins.
//
// The window draws the 2D interface at full resolution without multisampling whatever these
// say (a lower scale would only blur the text, and there are no 3D shadows to cast); they
// are kept and reported for what reads them.
#include <memory>
#include <string>

#include "engine/core/CurrentInstance.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiFields.h"

namespace engine {

enum class LightShadows { None = 0, Hard = 1, Soft = 2 };

class ScriptableRenderer;

class RenderPipelineAsset : public CurrentInstance<RenderPipelineAsset> {
 public:
  RenderPipelineAsset();
  ~RenderPipelineAsset();
  // The renderer with its features (the renderer data, settings "render.rendererData").
  ScriptableRenderer& renderer() { return *renderer_; }

  float renderScale = 1;
  int msaaSampleCount = 1;  // 1 is off; 2, 4 or 8 samples
  // "render scale 0.85, 2x multisampling" for logs and the developer tools.
  std::string Describe() const;

 private:
  std::unique_ptr<ScriptableRenderer> renderer_;
};

// A light in the scene; only its shadow mode matters to the interface-only renderer.
class Light : public Component {
 public:
  LightShadows shadows = LightShadows::None;
};

}  // namespace engine

UI_ENUM_FIELD(engine::LightShadows, "None", "Hard", "Soft")
