/*
 * Blurs a camera's target by recording a chain of shrinking draws and then growing ones. Create
 * builds the pass from the feature's settings and AddRenderPasses enqueues it; the pass then notes
 * its target at set-up, records and executes its commands, and releases its temporary textures at
 * cleanup. Execute and cleanup both ask SettingsUsable, so textures are released under the same
 * condition they were requested.
 */
#include "engine/render/DualBlurRenderFeature.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/platform/Log.h"
#include "engine/render/Shader.h"

namespace engine {
namespace {
int BlurIntensityProperty() {
  static const int id = Shader::PropertyToID("_BlurIntensity");
  return id;
}
}  // namespace

DualBlurRenderFeature::DualBlurRenderFeature() = default;
DualBlurRenderFeature::~DualBlurRenderFeature() = default;

// The pass copies m_Setting, so later changes to it take effect only when Create runs again. That
// also destroys the previous pass.
void DualBlurRenderFeature::Create() { m_DualBlurPass = std::make_unique<DualBlurRenderPass>(m_Setting); }

void DualBlurRenderFeature::AddRenderPasses(ScriptableRenderer& renderer, const CameraData&) {
  // The renderer gets a plain pointer and the feature stays the owner, so Create has to come first
  // and the pass must outlive its use.
  renderer.EnqueuePass(m_DualBlurPass.get());
}

DualBlurRenderPass::DualBlurRenderPass(const DualBlurRenderFeature::PassSetting& setting) : m_passSetting(setting) {
  renderPassEvent = m_passSetting.m_passEvent;
  if (!m_Material) m_Material = std::make_unique<Material>(Shader::kDualBlur);
  m_Material->SetFloat(Shader::PropertyName(BlurIntensityProperty()), m_passSetting.m_BlurIntensity);
  // The level textures' names never change: named once, not at every camera's set-up.
  blurLevel.assign(maxBlurLevel, {});
  for (int i = 0; i < maxBlurLevel; ++i) {
    blurLevel[i].downLevelID = Shader::PropertyToID(fmt::format("_BlurMipDown{}", i));
    blurLevel[i].upLevelID = Shader::PropertyToID(fmt::format("_BlurMipUp{}", i));
  }
}

bool DualBlurRenderPass::SettingsUsable() {
  const int loop = m_passSetting.m_PassLoop, down = m_passSetting.m_Downsample;
  if (loop >= 1 && loop <= maxBlurLevel && down >= 1) {
    // Forgetting the last report lets the same bad pair be logged again after a usable setting in
    // between.
    reported_.clear();
    return true;
  }
  std::string key = fmt::format("{}/{}", loop, down);
  if (reported_ != key) {
    reported_ = key;
    Log::Error(fmt::format("Dual blur: m_PassLoop {} must lie between 1 and {} and m_Downsample {} must be at least 1; "
                           "the pass draws nothing",
                           loop, static_cast<int>(maxBlurLevel), down));
  }
  return false;
}

void DualBlurRenderPass::OnCameraSetup(CommandBuffer*, const CameraData&) {
  m_TargetBuffer = ScriptableRenderContext::kCameraTarget;
}

void DualBlurRenderPass::Execute(ScriptableRenderContext& context, const CameraData& camera) {
  if (!SettingsUsable()) return;
  const std::string& tag = m_passSetting.m_ProfilerTag;
  const std::string& shader = m_Material->shader;
  CommandBuffer cmd(tag);
  cmd.BeginSample(tag);
  RenderTextureDescriptor desc = camera.cameraTargetDescriptor;
  // For 1920x1080 with m_Downsample 1 and three levels the sizes are 1920x1080, 960x540 and
  // 480x270. The lower bound of 1 keeps small targets from reaching size 0.
  desc.width = std::max(1, desc.width / m_passSetting.m_Downsample);
  desc.height = std::max(1, desc.height / m_passSetting.m_Downsample);
  desc.depthBufferBits = 0;
  std::string current = m_TargetBuffer;
  const int loop = m_passSetting.m_PassLoop;
  for (int i = 0; i < loop; ++i) {
    const std::string down = Shader::PropertyName(blurLevel[i].downLevelID);
    cmd.GetTemporaryRT(down, desc, FilterMode::Bilinear);
    cmd.GetTemporaryRT(Shader::PropertyName(blurLevel[i].upLevelID), desc, FilterMode::Bilinear);
    cmd.Blit(current, down, shader, 0);
    current = down;
    desc.width = std::max(1, desc.width / 2);
    desc.height = std::max(1, desc.height / 2);
  }
  // With loop = 4 the way down ends in level 3, this loop draws into up levels 2 and 1, and the
  // last blit goes to the target. With loop 1 or 2 it does not run, and the deepest down level
  // goes straight to the target.
  for (int i = loop - 2; i >= 1; --i) {
    const std::string up = Shader::PropertyName(blurLevel[i].upLevelID);
    cmd.Blit(current, up, shader, 1);
    current = up;
  }
  cmd.Blit(current, m_TargetBuffer, shader, 1);
  cmd.EndSample(tag);
  context.ExecuteCommandBuffer(cmd);
}

void DualBlurRenderPass::OnCameraCleanup(CommandBuffer* cmd) {
  // Checked before the settings, so a null buffer throws even when there is nothing to release.
  if (!cmd) throw std::invalid_argument("cmd");
  if (!SettingsUsable() || blurLevel.empty()) return;
  for (int i = 0; i < m_passSetting.m_PassLoop; ++i) {
    cmd->ReleaseTemporaryRT(Shader::PropertyName(blurLevel[i].downLevelID));
    cmd->ReleaseTemporaryRT(Shader::PropertyName(blurLevel[i].upLevelID));
  }
}

}  // namespace engine
