#pragma once
// The render pipeline's passes. A renderer feature builds its render pass once (Create) and
// enqueues it for each camera about to render (AddRenderPasses) while the feature is active.
// After the interface has been drawn, every enabled camera renders in depth order: its
// enqueued passes run sorted by their event (setup and configure, execute, then cleanup
// once all have run), each recording its commands in command buffers that the render
// context executes. In the window the context does the pixel work in software on the
// finished frame; headless its textures are plain pictures of the right size. The context
// keeps the executed buffers for whoever inspects them.
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/render/CommandBuffer.h"
#include "engine/scene/Object.h"

namespace engine {

class Camera;
class PixelImage;
class Renderer;

// Render-pass events: when in a camera's frame a pass runs.
enum class RenderPassEvent { AfterRenderingTransparents = 500, AfterRenderingPostProcessing = 600 };

struct CameraData {
  Camera* camera = nullptr;
  std::string name;  // the camera object's name
  RenderTextureDescriptor cameraTargetDescriptor;
};

class ScriptableRenderContext {
 public:
  // The camera's colour target as commands name it.
  static constexpr const char* kCameraTarget = "_CameraColorTexture";

  // Executed buffers are kept by `recorder` when given.
  ScriptableRenderContext(Renderer& renderer, const CameraData& camera, class ScriptableRenderer* recorder = nullptr);
  ~ScriptableRenderContext();
  ScriptableRenderContext(const ScriptableRenderContext&) = delete;
  ScriptableRenderContext& operator=(const ScriptableRenderContext&) = delete;

  void ExecuteCommandBuffer(const CommandBuffer& cmd);
  // The pixels of a live texture of this camera's frame (null when there is none); a
  // pass hands on what it produced with it.
  std::shared_ptr<PixelImage> Texture(const std::string& id) const;
  // Writes the camera target back into the frame when a pass drew into it.
  void Submit();
  Renderer& renderer() { return renderer_; }

 private:
  std::shared_ptr<PixelImage> Source(const std::string& id);
  void Run(const RenderCommand& c);
  Renderer& renderer_;
  CameraData camera_;
  ScriptableRenderer* recorder_;
  std::map<std::string, std::shared_ptr<PixelImage>> textures_;
  bool targetRead_ = false, targetWritten_ = false;
};

class ScriptableRenderPass {
 public:
  virtual ~ScriptableRenderPass() = default;
  RenderPassEvent renderPassEvent = RenderPassEvent::AfterRenderingTransparents;

  virtual void OnCameraSetup(CommandBuffer* cmd, const CameraData& camera) {
    (void)cmd;
    (void)camera;
  }
  virtual void Configure(CommandBuffer& cmd, const RenderTextureDescriptor& cameraTextureDescriptor) {
    (void)cmd;
    (void)cameraTextureDescriptor;
  }
  virtual void Execute(ScriptableRenderContext& context, const CameraData& camera) = 0;
  virtual void OnCameraCleanup(CommandBuffer* cmd) { (void)cmd; }
};

class ScriptableRenderer;

class ScriptableRendererFeature {
 public:
  virtual ~ScriptableRendererFeature() = default;
  std::string name;
  bool isActive() const { return active_; }
  void SetActive(bool on) { active_ = on; }

  virtual void Create() = 0;
  virtual void AddRenderPasses(ScriptableRenderer& renderer, const CameraData& camera) = 0;

 private:
  bool active_ = true;
};

class ScriptableRenderer {
 public:
  ScriptableRenderer();
  ~ScriptableRenderer();
  ScriptableRenderer(const ScriptableRenderer&) = delete;
  ScriptableRenderer& operator=(const ScriptableRenderer&) = delete;

  // Creates the feature and places it after the others.
  ScriptableRendererFeature* AddFeature(std::unique_ptr<ScriptableRendererFeature> feature);
  template <typename T>
  T* Find() const {
    for (auto& f : features_)
      if (auto* t = dynamic_cast<T*>(f.get())) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<ScriptableRendererFeature>>& features() const { return features_; }
  void ClearFeatures();

  // The renderer data: {"features": [{"type": "UIGrabPassFeature" | "DualBlurRenderFeature",
  // "active": bool, the feature's settings...}]}. A feature of an unknown type, or not an
  // object, is logged and left out.
  void Load(const nlohmann::json& rendererData);

  void EnqueuePass(ScriptableRenderPass* pass);
  // Every enabled camera, lowest depth first.
  void RenderCameras(Renderer& renderer);
  void RenderCamera(const CameraData& camera, Renderer& renderer);

  // Executed command buffers, oldest first (the last kMaxExecuted).
  const std::deque<CommandBuffer>& executed() const { return executed_; }
  void ClearExecuted() { executed_.clear(); }
  void Record(const CommandBuffer& cmd);
  static constexpr size_t kMaxExecuted = 512;

 private:
  std::vector<std::unique_ptr<ScriptableRendererFeature>> features_;
  std::vector<ScriptableRenderPass*> queue_;
  std::deque<CommandBuffer> executed_;
};

}  // namespace engine
