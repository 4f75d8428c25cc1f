/*
 * Turns the performance level into a render scale, an MSAA sample count, the light's shadow mode
 * and a target frame rate. OnEnable picks a preset by level, and the three presets can also be
 * called by their registered names; all of them go through Apply. The pipeline asset and the frame
 * rate are shared settings, and disabling the object does not put the earlier values back.
 */
#include "core/XingnengReset.h"

#include "core/GameHooks.h"
#include "engine/reflect/Fields.h"
#include "engine/render/RenderPipeline.h"
#include "engine/time/Time.h"

REGISTER_COMPONENT(XingnengReset, engine::Component) {
  type.Method("SetMinQ", &XingnengReset::SetMinQ);
  type.Method("SetCententQ", &XingnengReset::SetCententQ);
  type.Method("SetSuperQ", &XingnengReset::SetSuperQ);
}

namespace {
void Apply(engine::RenderPipelineAsset* pipeline, engine::Light* light, float scale, int msaa,
           engine::LightShadows shadows, int fps) {
  pipeline->renderScale = scale;
  pipeline->msaaSampleCount = msaa;
  // Without a light the rest of the preset still takes effect.
  if (light) light->shadows = shadows;
  engine::Time::SetTargetFrameRate(fps);
}
}  // namespace

void XingnengReset::OnEnable() {
  PipelineAsset = &engine::RenderPipelineAsset::Current();
  MainLight = GetComponent<engine::Light>();
  // Levels 0 and 1 share the middle preset and -1 gets the lowest. Another value, such as 2,
  // leaves the settings as they are.
  const int xingneng = GameHooks::GetXingneng();
  if (xingneng == 0 || xingneng == 1)
    SetCententQ();
  else if (xingneng == -1)
    SetMinQ();
}

void XingnengReset::SetMinQ() {
  Apply(&engine::RenderPipelineAsset::Current(), MainLight, 0.5f, 1, engine::LightShadows::None, 30);
}

void XingnengReset::SetCententQ() {
  Apply(&engine::RenderPipelineAsset::Current(), MainLight, 0.85f, 2, engine::LightShadows::Hard, 60);
}

void XingnengReset::SetSuperQ() {
  Apply(&engine::RenderPipelineAsset::Current(), MainLight, 1.1f, 4, engine::LightShadows::Hard, 60);
}
