#pragma once
// Shakes the local position of its object (a camera, or any holder of a view) and brings it
// back to where it was. A shake that starts while one runs first puts the object back.
#include "engine/anim/TransformTweens.h"
#include "engine/scene/Component.h"

namespace engine {

class CameraShake : public Component {
 public:
  float duration = 0.3f;
  float strength = 0.3f;
  int vibrato = 20;
  float randomness = 90;
  bool snapping = false;
  bool fadeOut = true;
  bool useUnscaledTime = false;

  // With the template's settings.
  void Shake();
  void Shake(float seconds, float strengthOverride);
  void StopShake();
  bool isShaking() const { return shake_.IsActive(); }

  void OnDisable() override { StopShake(); }

 private:
  Tweener shake_;
};

}  // namespace engine
