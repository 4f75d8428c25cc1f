/*
 * Starts two independent tweens, so a panel without a canvas group still slides. The slide ends at
 * local x 0 whatever x the panel was placed at.
 */
#include "ui/SecondPanelEnterAnim.h"

#include "engine/reflect/Fields.h"
#include "engine/anim/TransformTweens.h"
#include "engine/anim/UiTweens.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"

REGISTER_COMPONENT(SecondPanelEnterAnim, engine::Component) {}

void SecondPanelEnterAnim::Start() {
  if (auto* group = GetComponent<engine::CanvasGroup>()) engine::tween::Fade(group, 1, 0.3f).From(0.5f);
  engine::tween::LocalMoveX(transform(), 0, 0.3f).From(100.0f).SetEase(engine::Ease::OutExpo);
}
