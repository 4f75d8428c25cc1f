#pragma once
// The interface grab pass: for the interface camera only (the camera named
// settings.uiCameraName), and only while the feature is active (a blurred backdrop needs a
// picture), it copies the finished image at renderScale of its size, blurs it with the two
// direction passes of the blur material (then m_PassLoop more times) and publishes the
// result through the blur service as "_UIGrabPassCacheRT", where backdrops copy it from.
#include <memory>
#include <string>

#include "engine/render/ScriptableRenderer.h"
#include "engine/scene/Object.h"

namespace engine {

class Camera;

class UIGrabPassRenderPass;

class UIGrabPassFeature : public ScriptableRendererFeature {
 public:
  struct UIGrabPassSetting {
    float renderScale = 0.3f;
    std::string uiCameraName;
    std::string blurredMaterial = "ui-grab-blur";  // the material's shader
    int m_PassLoop = 2;
  };

  static constexpr const char* k_GrabPassTextureName = "_UIGrabPassTexture";
  static constexpr const char* kCacheTextureName = "_UIGrabPassCacheRT";

  UIGrabPassFeature();
  ~UIGrabPassFeature() override;

  // The feature created last, or null once it is gone.
  static UIGrabPassFeature* Instance();

  UIGrabPassSetting settings;
  std::unique_ptr<UIGrabPassRenderPass> m_GrabPassRenderPass;
  std::string m_GrabPassTexture;
  Ref<Camera> UICamera;

  void Create() override;
  void AddRenderPasses(ScriptableRenderer& renderer, const CameraData& camera) override;
  void RemovePasses() {}
};

class UIGrabPassRenderPass : public ScriptableRenderPass {
 public:
  explicit UIGrabPassRenderPass(const UIGrabPassFeature::UIGrabPassSetting& s);

  UIGrabPassFeature::UIGrabPassSetting settings;
  std::string m_Source;
  std::string m_Destination;  // not written by the pass
  int m_UIGrabPassVerticalRT;
  int m_UIGrabPassHorizontalRT;
  int m_UIGrabPassCacheRT;

  void Setup(const std::string& source, const std::string& destination) {
    m_Source = source;
    m_Destination = destination;
  }
  void Configure(CommandBuffer& cmd, const RenderTextureDescriptor& cameraTextureDescriptor) override;
  void Execute(ScriptableRenderContext& context, const CameraData& camera) override;
  void OnCameraCleanup(CommandBuffer* cmd) override;

  // The size the textures were allocated at in the last configure.
  const RenderTextureDescriptor& descriptor() const { return desc_; }

 private:
  RenderTextureDescriptor desc_;
  RenderTextureDescriptor camera_;
};

}  // namespace engine
