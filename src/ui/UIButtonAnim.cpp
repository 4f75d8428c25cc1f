/*
 * Tweens a button between two sizes that Start works out from its scale, so Start must run before
 * the first press.
 */
#include "ui/UIButtonAnim.h"

#include "engine/reflect/Fields.h"
#include "engine/anim/TransformTweens.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Transform.h"

REGISTER_COMPONENT(UIButtonAnim, engine::Component) {}

void UIButtonAnim::Start() {
  normalScale = transform()->localScale();
  // A fixed step, not a share: 1 becomes 0.9 and 0.5 becomes 0.4.
  startScale = {normalScale.x - 0.1f, normalScale.y - 0.1f, 1};
}

void UIButtonAnim::OnPointerDown(engine::PointerEventData&) {
  // A press while the release still runs takes over from it.
  tween_.Kill(false);
  transform()->SetLocalScale(normalScale);
  tween_ = engine::tween::Scale(transform(), startScale, 0.1f);
}

void UIButtonAnim::OnPointerUp(engine::PointerEventData&) {
  tween_.Kill(false);
  // Jumps to the pressed size first, so even a very short tap shows the full growth back.
  transform()->SetLocalScale(startScale);
  tween_ = engine::tween::Scale(transform(), normalScale, 0.1f);
}
