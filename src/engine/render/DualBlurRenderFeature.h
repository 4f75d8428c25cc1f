#pragma once
// The dual blur: a camera's whole colour target sampled down level by level (each level
// half the size of the one before) and back up, written into the target again. A setting
// outside its bounds (m_PassLoop not 1 to 16, m_Downsample below 1) is a configuration
// error: it is logged and the pass draws nothing, rather than run past its 16 levels.
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Material.h"
#include "engine/render/ScriptableRenderer.h"

namespace engine {

class DualBlurRenderPass;

class DualBlurRenderFeature : public ScriptableRendererFeature {
 public:
  struct PassSetting {
    std::string m_ProfilerTag = "Dual Blur Pass";
    RenderPassEvent m_passEvent = RenderPassEvent::AfterRenderingTransparents;
    int m_Downsample = 1;
    int m_PassLoop = 2;
    float m_BlurIntensity = 1;
  };

  DualBlurRenderFeature();
  ~DualBlurRenderFeature() override;

  PassSetting m_Setting;
  std::unique_ptr<DualBlurRenderPass> m_DualBlurPass;

  void Create() override;
  void AddRenderPasses(ScriptableRenderer& renderer, const CameraData& camera) override;
};

class DualBlurRenderPass : public ScriptableRenderPass {
 public:
  struct BlurLevelShaderIDs {
    int downLevelID = 0;
    int upLevelID = 0;
  };
  static constexpr int maxBlurLevel = 16;

  explicit DualBlurRenderPass(const DualBlurRenderFeature::PassSetting& setting);

  DualBlurRenderFeature::PassSetting m_passSetting;
  std::string m_TargetBuffer;
  std::unique_ptr<Material> m_Material;
  std::vector<BlurLevelShaderIDs> blurLevel;

  // Whether the settings lie within their bounds (logs the error once per setting).
  bool SettingsUsable();

  void OnCameraSetup(CommandBuffer* cmd, const CameraData& camera) override;
  void Execute(ScriptableRenderContext& context, const CameraData& camera) override;
  // Throws std::invalid_argument("cmd") without a buffer.
  void OnCameraCleanup(CommandBuffer* cmd) override;

 private:
  std::string reported_;
};

}  // namespace engine
