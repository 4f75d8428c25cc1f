/*
 * Three quality presets share one helper, which writes scale and sampling to the pipeline asset
 * and a shadow mode to the light; the methods are registered by name with the component type.
 */
#include "core/RenderSetup.h"

#include "engine/reflect/Fields.h"
#include "engine/render/RenderPipeline.h"

REGISTER_COMPONENT(RenderSetup, engine::Component) {
  type.Field("MainLight", &RenderSetup::MainLight);
  type.Method("SetMinQ", &RenderSetup::SetMinQ);
  type.Method("SetCententQ", &RenderSetup::SetCententQ);
  type.Method("SetSuperQ", &RenderSetup::SetSuperQ);
}

namespace {
void Apply(RenderSetup& s, float scale, engine::LightShadows shadows) {
  s.PipelineAsset = &engine::RenderPipelineAsset::Current();
  s.PipelineAsset->renderScale = scale;
  s.PipelineAsset->msaaSampleCount = 2;
  // An unset light is allowed: scale and sampling have already been applied.
  if (s.MainLight) s.MainLight->shadows = shadows;
}
}  // namespace

void RenderSetup::SetMinQ() { Apply(*this, 0.8f, engine::LightShadows::None); }
void RenderSetup::SetCententQ() { Apply(*this, 1.2f, engine::LightShadows::Hard); }
void RenderSetup::SetSuperQ() { Apply(*this, 2.0f, engine::LightShadows::Hard); }
