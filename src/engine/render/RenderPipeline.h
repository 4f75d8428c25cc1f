#pragma once
// The process-wide settings of the render pipeline that quality presets change: the render
// scale (size of the scene's render target relative to the screen) and multisampling. The
// last preset applied stays in force. The target frame rate lives with the frame clock.
namespace engine {

class RenderPipelineAsset {
 public:
  static RenderPipelineAsset& Current();

  float renderScale = 1;
  int msaaSampleCount = 1;  // 1 (off), 2, 4 or 8
};

}  // namespace engine
