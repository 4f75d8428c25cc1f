/*
 * Runs the entry as one tween sequence from Start and invokes CallFinish at its end, about 0.25 s
 * later. With maxScale 1 the scale peaks at 1.1 before it settles.
 */
#include "ui/PanelScaleIn.h"

#include "engine/reflect/Fields.h"
#include "engine/anim/TransformTweens.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Transform.h"

REGISTER_COMPONENT(PanelScaleIn, engine::Component) {
  type.Field("CallFinish", &PanelScaleIn::CallFinish);
  type.Field("maxScale", &PanelScaleIn::maxScale);
}

void PanelScaleIn::Start() {
  engine::Transform* t = transform();
  t->SetLocalScale({0, 0, 0});
  engine::tween::NewSequence()
      .Append(engine::tween::Scale(t, maxScale + 0.1f, 0.15f).From(0.5f))
      .Append(engine::tween::Scale(t, maxScale, 0.1f))
      .OnComplete([this] { CallFinish.Invoke(); })
      .SetTarget(this);
}
