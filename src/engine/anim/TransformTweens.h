#pragma once
// Tweens of placement: positions, anchored positions, scales, sizes and the position shake.
// Per-axis tweens leave the other axes alone, so tweens of different axes run side by side.
#include "engine/anim/Tween.h"
#include "engine/scene/Transform.h"

namespace engine::tween {

// World position.
Tweener Move(Transform* t, Vec3 to, float duration, bool snapping = false);
Tweener LocalMove(Transform* t, Vec3 to, float duration, bool snapping = false);
Tweener LocalMoveX(Transform* t, float to, float duration, bool snapping = false);
Tweener LocalMoveY(Transform* t, float to, float duration, bool snapping = false);
Tweener LocalMoveZ(Transform* t, float to, float duration, bool snapping = false);

Tweener AnchorPos(RectTransform* t, Vec2 to, float duration, bool snapping = false);
Tweener AnchorPosX(RectTransform* t, float to, float duration, bool snapping = false);
Tweener AnchorPosY(RectTransform* t, float to, float duration, bool snapping = false);

// Local scale: uniform (every axis to the same value) or per axis.
Tweener Scale(Transform* t, float to, float duration);
Tweener Scale(Transform* t, Vec3 to, float duration);
Tweener ScaleX(Transform* t, float to, float duration);
Tweener ScaleY(Transform* t, float to, float duration);
Tweener ScaleZ(Transform* t, float to, float duration);

Tweener SizeDelta(RectTransform* t, Vec2 to, float duration, bool snapping = false);

enum class ShakeRandomness {
  Full,      // each swing turns back by up to `randomness` degrees off the reverse direction
  Harmonic,  // swings stay near one axis, back and forth, off it by up to half `randomness`
};

// Shakes the local position around where it was when the shake started and ends there.
// `vibrato` is swings per second, `randomness` an angle in degrees (0 to 180); with
// `fadeOut` the swings shrink evenly to nothing. The shake runs linearly unless eased.
Tweener ShakePosition(Transform* t, float duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                      bool snapping = false, bool fadeOut = true, ShakeRandomness mode = ShakeRandomness::Full);
Tweener ShakePosition(Transform* t, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                      bool snapping = false, bool fadeOut = true, ShakeRandomness mode = ShakeRandomness::Full);

}  // namespace engine::tween
