/*
 * Queues a blur pass for one camera and hands its result to the blur service. Create builds the
 * pass, and AddRenderPasses refreshes its settings and enqueues it for the matching camera.
 * Configure then allocates three scaled textures, Execute blurs through them and publishes the
 * last, and OnCameraCleanup releases them by the same names.
 */
#include "engine/render/UIGrabPassFeature.h"

#include <algorithm>

#include "engine/render/BlurService.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/World.h"
#include "engine/ui/Camera.h"

namespace engine {
namespace {
UIGrabPassFeature* g_instance = nullptr;
}

UIGrabPassFeature::UIGrabPassFeature() = default;

UIGrabPassFeature::~UIGrabPassFeature() {
  // Destroying an older feature must not unregister a newer one that has since replaced it.
  if (g_instance == this) g_instance = nullptr;
}

UIGrabPassFeature* UIGrabPassFeature::Instance() { return g_instance; }

void UIGrabPassFeature::Create() {
  g_instance = this;
  m_GrabPassTexture = k_GrabPassTextureName;
  m_GrabPassRenderPass = std::make_unique<UIGrabPassRenderPass>(settings);
  m_GrabPassRenderPass->renderPassEvent = RenderPassEvent::AfterRenderingPostProcessing;
}

void UIGrabPassFeature::AddRenderPasses(ScriptableRenderer& renderer, const CameraData& camera) {
  // The name is compared only while UICamera is unset; afterwards the stored camera decides, even
  // if settings.uiCameraName changes.
  if (!UICamera && camera.camera && camera.name == settings.uiCameraName) UICamera = camera.camera;
  if (!UICamera || UICamera.get() != camera.camera || !m_GrabPassRenderPass) return;
  // The pass works on its own copy of the settings, so changes made to the feature take effect the
  // next time the pass is enqueued.
  m_GrabPassRenderPass->settings = settings;
  m_GrabPassRenderPass->Setup(ScriptableRenderContext::kCameraTarget, m_GrabPassTexture);
  renderer.EnqueuePass(m_GrabPassRenderPass.get());
}

UIGrabPassRenderPass::UIGrabPassRenderPass(const UIGrabPassFeature::UIGrabPassSetting& s)
    : settings(s),
      m_UIGrabPassVerticalRT(Shader::PropertyToID("_UIGrabPassVerticalBlurredRT")),
      m_UIGrabPassHorizontalRT(Shader::PropertyToID("_UIGrabPassHorizontalBlurredRT")),
      m_UIGrabPassCacheRT(Shader::PropertyToID(UIGrabPassFeature::kCacheTextureName)) {}

void UIGrabPassRenderPass::Configure(CommandBuffer& cmd, const RenderTextureDescriptor& cameraTextureDescriptor) {
  // The unscaled size is kept for the published record, while desc_ is reduced for the textures.
  camera_ = cameraTextureDescriptor;
  desc_ = cameraTextureDescriptor;
  desc_.depthBufferBits = 0;
  // The cast truncates: at a scale of 0.5, a width of 1001 becomes 500. A width of 1 would become
  // 0, so it is raised to 1.
  desc_.width = std::max(1, static_cast<int>(static_cast<float>(desc_.width) * settings.renderScale));
  desc_.height = std::max(1, static_cast<int>(static_cast<float>(desc_.height) * settings.renderScale));
  cmd.GetTemporaryRT(Shader::PropertyName(m_UIGrabPassCacheRT), desc_, FilterMode::Bilinear);
  cmd.GetTemporaryRT(Shader::PropertyName(m_UIGrabPassVerticalRT), desc_, FilterMode::Bilinear);
  cmd.GetTemporaryRT(Shader::PropertyName(m_UIGrabPassHorizontalRT), desc_, FilterMode::Bilinear);
}

void UIGrabPassRenderPass::Execute(ScriptableRenderContext& context, const CameraData&) {
  const std::string vertical = Shader::PropertyName(m_UIGrabPassVerticalRT);
  const std::string horizontal = Shader::PropertyName(m_UIGrabPassHorizontalRT);
  const std::string cache = Shader::PropertyName(m_UIGrabPassCacheRT);
  const std::string& material = settings.blurredMaterial;
  CommandBuffer cmd("UI Grab Pass");
  cmd.CopyTexture(m_Source, vertical);
  cmd.Blit(vertical, horizontal, material, 0);
  cmd.Blit(horizontal, cache, material, 1);
  // Each extra round starts from the previous result in cache and returns to it by way of
  // horizontal, so no blit reads the texture it writes. A loop count of zero or less leaves just
  // the first round.
  for (int i = 0; i < settings.m_PassLoop; ++i) {
    cmd.Blit(cache, horizontal, material, 0);
    cmd.Blit(horizontal, cache, material, 1);
  }
  context.ExecuteCommandBuffer(cmd);

  // The temporary goes at cleanup; the published picture keeps the pixels for the backdrops
  // that copy it in the next frame.
  std::shared_ptr<PixelImage> pixels = context.Texture(cache);
  if (!pixels) return;
  BlurRecord rec;
  rec.name = cache;
  rec.frame = World::Exists() ? World::Current().frameCount() : 0;
  rec.frameWidth = camera_.width;
  rec.frameHeight = camera_.height;
  rec.width = pixels->width();
  rec.height = pixels->height();
  // Two blits per round: a loop count of 2 gives 2 * (1 + 2) = 6. The max keeps a negative count
  // at the 2 blits that really ran.
  rec.passes = 2 * (1 + std::max(0, settings.m_PassLoop));
  rec.headless = context.renderer().headless();
  BlurService::Publish(cache, pixels, rec);
}

// These must be the names that Configure allocated. The published picture survives the release
// because it is held by its own shared pointer.
void UIGrabPassRenderPass::OnCameraCleanup(CommandBuffer* cmd) {
  if (!cmd) return;
  cmd->ReleaseTemporaryRT(Shader::PropertyName(m_UIGrabPassCacheRT));
  cmd->ReleaseTemporaryRT(Shader::PropertyName(m_UIGrabPassVerticalRT));
  cmd->ReleaseTemporaryRT(Shader::PropertyName(m_UIGrabPassHorizontalRT));
}

}  // namespace engine
