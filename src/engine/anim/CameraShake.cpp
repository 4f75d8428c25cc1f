/*
 * Runs at most one position shake on the component's transform, kept in `shake_` so that it can be
 * ended early.
 */
#include "engine/anim/CameraShake.h"

#include "engine/reflect/Fields.h"

namespace engine {

void CameraShake::Shake() { Shake(duration, strength); }

void CameraShake::Shake(float seconds, float strengthOverride) {
  // Must come first: a new shake begun from a displaced position would later return the object
  // there.
  StopShake();
  shake_ = tween::ShakePosition(transform(), seconds, strengthOverride, vibrato, randomness, snapping, fadeOut)
               .SetUnscaled(useUnscaledTime);
}

void CameraShake::StopShake() {
  // Completing puts the object back where the shake found it.
  if (shake_.IsActive()) shake_.Kill(true);
  shake_ = Tweener();
}

REGISTER_COMPONENT(CameraShake, Component) {
  type.Field("duration", &CameraShake::duration);
  type.Field("strength", &CameraShake::strength);
  type.Field("vibrato", &CameraShake::vibrato);
  type.Field("randomness", &CameraShake::randomness);
  type.Field("snapping", &CameraShake::snapping);
  type.Field("fadeOut", &CameraShake::fadeOut);
  type.Field("useUnscaledTime", &CameraShake::useUnscaledTime);
  // The name is overloaded; the cast picks the form without arguments.
  type.Method("Shake", static_cast<void (CameraShake::*)()>(&CameraShake::Shake));
}

}  // namespace engine
