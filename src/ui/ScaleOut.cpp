/*
 * Two separate scale effects: ScaleOut steps its scale by hand in Update after StartAnima sets
 * `isRun`, while ScaleOutAndFadeOut leaves an endless tween running from Start.
 */
#include "ui/ScaleOut.h"

#include "engine/reflect/Fields.h"
#include "engine/anim/TransformTweens.h"
#include "engine/anim/UiTweens.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"

REGISTER_COMPONENT(ScaleOut, engine::Component) {
  type.Field("ScaleValue", &ScaleOut::ScaleValue);
  type.Method("StartAnima", &ScaleOut::StartAnima);
}

REGISTER_COMPONENT(ScaleOutAndFadeOut, engine::Component) { type.Field("maxScale", &ScaleOutAndFadeOut::maxScale); }

void ScaleOut::StartAnima() {
  curScale = ScaleValue;
  transform()->SetLocalScale({curScale, curScale, curScale});
  isRun = true;
}

void ScaleOut::Update() {
  if (!isRun) return;
  curScale -= engine::Time::deltaTime();
  // Clamped before it is applied, so a long frame cannot shrink the object below 1. From 1.5 the
  // run takes half a second.
  if (curScale <= 1) {
    curScale = 1;
    isRun = false;
  }
  transform()->SetLocalScale({curScale, curScale, curScale});
}

void ScaleOutAndFadeOut::Start() {
  auto* image = GetComponent<engine::Image>();
  if (!image) return;
  // Join runs the fade alongside the growth, and -1 repeats the pair without end.
  engine::tween::NewSequence()
      .Append(engine::tween::Scale(transform(), maxScale, 1).From(0.0f).SetEase(engine::Ease::Linear))
      .Join(engine::tween::Fade(image, 0, 1).From(1.0f).SetEase(engine::Ease::Linear))
      .SetLoops(-1)
      .SetTarget(this);
}
