/*
 * Rotates its object a little each frame; the bound methods only change `dir`, which the next
 * Update picks up.
 */
#include "ui/Trun.h"

#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

REGISTER_COMPONENT(Trun, engine::Component) {
  type.Field("speed", &Trun::speed);
  type.Field("dir", &Trun::dir);
  type.Method("ResetTrun", &Trun::ResetTrun);
  type.Method("OnInitMy", &Trun::OnInitMy);
}

void Trun::Update() {
  // With the defaults a frame of 0.5 s gives 20 x 0.5 = 10 degrees about negative z.
  tempStep = dir * (speed * engine::Time::deltaTime());
  if (tempStep.x == 0 && tempStep.y == 0 && tempStep.z == 0) return;
  transform()->Rotate(tempStep);
}
