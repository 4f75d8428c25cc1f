/*
 * Starts an endless fade on enabling and kills it on disabling, through the one tween kept in
 * tween_.
 */
#include "ui/Blink.h"

#include "engine/reflect/Fields.h"
#include "engine/anim/UiTweens.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"

REGISTER_COMPONENT(Blink, engine::Component) {}

void Blink::OnEnable() {
  auto* group = GetComponent<engine::CanvasGroup>();
  if (!group) return;
  tween_.Kill(false);
  // From restarts at full alpha, wherever the last blink was cut off.
  tween_ = engine::tween::Fade(group, 0, 0.2f).From(1.0f).SetLoops(-1, engine::LoopType::Yoyo);
}

void Blink::OnDisable() { tween_.Kill(false); }
