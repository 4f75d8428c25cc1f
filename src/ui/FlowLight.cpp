/*
 * Moves a band of light by feeding one material a time value, alternating between a sweep and a
 * pause. Start builds the material from the template's settings and passes it to TakeMaterial,
 * which the two subclasses implement for an image and for a sprite. From then on Update writes
 * only "_TimeFtd". isStart picks the running timer: fLiuguangTime counts a sweep up, _curJg counts
 * a pause down.
 */
#include "ui/FlowLight.h"

#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteRenderer.h"

namespace {
template <typename Cls>
void FlowFields(engine::TypeBuilder<Cls>& type) {
  type.Field("fJg", &Cls::fJg);
  type.Field("fDuration", &Cls::fDuration);
  type.Field("fWidth", &Cls::fWidth);
  type.Field("iAngle", &Cls::iAngle);
  type.Field("FlowColor", &Cls::FlowColor);
  type.Field("nowShow", &Cls::nowShow);
  type.Method("NowFlow", &Cls::NowFlow);
}
}  // namespace

REGISTER_COMPONENT(FlowLight, engine::Component) { FlowFields(type); }
REGISTER_COMPONENT(FlowLightSpriteRender, engine::Component) { FlowFields(type); }

void FlowLightBase::Start() {
  auto m = std::make_shared<engine::Material>(kShader);
  m->SetFloat("_Duration", fDuration);
  m->SetFloat("_Width", fWidth);
  m->SetFloat("_TimeFtd", 0);
  m->SetFloat("_Angle", static_cast<float>(iAngle));
  m->SetFloat("_Interval", 0);
  m->SetColor("_FlowColor", FlowColor);
  RenderMaterial = m;
  TakeMaterial(m);
  // The length is copied here and into the material, so changing fDuration later affects neither.
  fMaxTime = fDuration;
  fLiuguangTime = 0;
  isStart = nowShow;
  // Without nowShow the first sweep also waits fJg seconds.
  _curJg = fJg;
}

void FlowLightBase::Update() {
  const float dt = engine::Time::deltaTime();
  if (isStart) {
    fLiuguangTime += dt;
    if (fLiuguangTime >= fMaxTime) {
      // Reset before the write below, so the material rests at 0 during the pause instead of at
      // the end of the sweep.
      fLiuguangTime = 0;
      isStart = false;
      _curJg = fJg;
    }
    if (RenderMaterial) RenderMaterial->SetFloat("_TimeFtd", fLiuguangTime);
  } else {
    _curJg -= dt;
    if (_curJg <= 0) {
      isStart = true;
      fLiuguangTime = 0;
    }
  }
}

void FlowLightBase::NowFlow() {
  isStart = true;
  fLiuguangTime = 0;
  if (RenderMaterial) RenderMaterial->SetFloat("_TimeFtd", 0);
}

bool FlowLight::TakeMaterial(const std::shared_ptr<engine::Material>& m) {
  auto* image = GetComponent<engine::Image>();
  if (!image) return false;
  image->material = m;
  image->SetMaterialDirty();
  return true;
}

bool FlowLightSpriteRender::TakeMaterial(const std::shared_ptr<engine::Material>& m) {
  auto* sprite = GetComponent<engine::SpriteRenderer>();
  if (!sprite) return false;
  sprite->material = m;
  return true;
}
