/*
 * Makes tweens that move, scale and resize transforms. Most calls wrap a getter and a setter for
 * one property and pass them to To, which registers the tween with the current manager; single
 * axes of position and scale share Axis. The shake has its own tween class, because it follows a
 * list of random swing points instead of going from one value to another. A null transform gives a
 * warning and an empty handle.
 */
#include "engine/anim/TransformTweens.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/platform/Log.h"
#include "engine/platform/Random.h"

namespace engine::tween {
namespace {

// Returns true for null, so callers can leave with an empty Tweener, whose From and Set calls do
// nothing.
bool Missing(const void* t) {
  if (t) return false;
  Log::Warning("A tween was asked for a missing transform");
  return true;
}

Tweener Axis(Transform* t, int axis, float to, float duration, bool snapping, bool scale) {
  if (Missing(t)) return {};
  auto get = [t, axis, scale] {
    Vec3 v = scale ? t->localScale() : t->localPosition();
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
  };
  // Reads the whole vector again on each write and replaces one component. Keeping a vector from
  // the start would undo what tweens of the other axes wrote in between.
  auto set = [t, axis, scale](float f) {
    Vec3 v = scale ? t->localScale() : t->localPosition();
    (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = f;
    if (scale) t->SetLocalScale(v);
    else t->SetLocalPosition(v);
  };
  return To<float>(t, get, set, to, duration).SetSnapping(snapping);
}

// Runs through precomputed offsets around the starting position. Startup rolls the swing points
// once and Apply only interpolates, so the same progress gives the same place when the tween loops
// or runs backwards.
class ShakeTween : public TweenBase {
 public:
  Transform* tr = nullptr;
  Vec3 strength;
  int vibrato = 10;
  float randomness = 90;
  bool snapping = false;
  bool fadeOut = true;
  ShakeRandomness mode = ShakeRandomness::Full;

 protected:
  void Startup() override {
    // Taken when the tween starts moving, after any delay, not when it is created.
    origin_ = tr->localPosition();
    // Swing points: the start, then one per swing, then back to the start.
    int segments = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
    // One more point than segments. With vibrato 10 over 0.5 s there are 5 segments and 6 points;
    // the first and last stay zero and points 1 to 4 are swings. At least 2 segments guarantee one
    // swing.
    offsets_.assign(static_cast<size_t>(segments) + 1, Vec3());
    const float spread = std::clamp(randomness, 0.0f, 180.0f);
    const float base = Random::Range(0.0f, 360.0f);
    float angle = base;
    for (int i = 1; i < segments; ++i) {
      if (i > 1) {
        // Full turns from the previous angle, so deviations add up and the direction wanders.
        // Harmonic measures from `base`: with base 30 and randomness 90, the third swing is 390
        // degrees plus or minus 45, close to the first direction again.
        if (mode == ShakeRandomness::Full)
          angle = angle + 180 + Random::Range(-spread, spread);
        else
          angle = base + 180.0f * static_cast<float>(i - 1) + Random::Range(-spread / 2, spread / 2);
      }
      // With 5 segments the fade gives swing 1 a factor of 0.8 and swing 4 a factor of 0.2.
      float m = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(segments) : 1.0f;
      float rad = angle * std::numbers::pi_v<float> / 180.0f;
      // The z offset is 0, so the shake stays in the local x-y plane.
      offsets_[static_cast<size_t>(i)] = {std::cos(rad) * strength.x * m, std::sin(rad) * strength.y * m, 0};
    }
  }

  void Apply(float e) override {
    if (offsets_.size() < 2) return;
    const int segments = static_cast<int>(offsets_.size()) - 1;
    Vec3 p = origin_;
    if (e >= 1) {
      p = origin_;  // it ends exactly where it began
    } else if (e > 0) {
      float s = e * static_cast<float>(segments);
      // Rounding could bring `s` up to `segments` while `e` is just below 1; the limit keeps point
      // seg + 1 inside the list. For 5 segments and e = 0.5, s is 2.5, halfway between points 2
      // and 3.
      int seg = std::min(segments - 1, static_cast<int>(s));
      float f = s - static_cast<float>(seg);
      p = origin_ + Vec3::Lerp(offsets_[static_cast<size_t>(seg)], offsets_[static_cast<size_t>(seg) + 1], f);
    }
    if (snapping) p = {std::nearbyint(p.x), std::nearbyint(p.y), std::nearbyint(p.z)};
    tr->SetLocalPosition(p);
  }

 private:
  Vec3 origin_;
  std::vector<Vec3> offsets_;
};

}  // namespace

Tweener Move(Transform* t, Vec3 to, float duration, bool snapping) {
  if (Missing(t)) return {};
  return To<Vec3>(t, [t] { return t->position(); }, [t](Vec3 v) { t->SetPosition(v); }, to, duration)
      .SetSnapping(snapping);
}

Tweener LocalMove(Transform* t, Vec3 to, float duration, bool snapping) {
  if (Missing(t)) return {};
  return To<Vec3>(t, [t] { return t->localPosition(); }, [t](Vec3 v) { t->SetLocalPosition(v); }, to, duration)
      .SetSnapping(snapping);
}

Tweener LocalMoveX(Transform* t, float to, float duration, bool snapping) { return Axis(t, 0, to, duration, snapping, false); }
Tweener LocalMoveY(Transform* t, float to, float duration, bool snapping) { return Axis(t, 1, to, duration, snapping, false); }
Tweener LocalMoveZ(Transform* t, float to, float duration, bool snapping) { return Axis(t, 2, to, duration, snapping, false); }

// Writes both axes, so it competes with an AnchorPosX or AnchorPosY running on the same element.
Tweener AnchorPos(RectTransform* t, Vec2 to, float duration, bool snapping) {
  if (Missing(t)) return {};
  return To<Vec2>(t, [t] { return t->anchoredPosition; }, [t](Vec2 v) { t->anchoredPosition = v; }, to, duration)
      .SetSnapping(snapping);
}

Tweener AnchorPosX(RectTransform* t, float to, float duration, bool snapping) {
  if (Missing(t)) return {};
  return To<float>(t, [t] { return t->anchoredPosition.x; }, [t](float v) { t->anchoredPosition.x = v; }, to, duration)
      .SetSnapping(snapping);
}

Tweener AnchorPosY(RectTransform* t, float to, float duration, bool snapping) {
  if (Missing(t)) return {};
  return To<float>(t, [t] { return t->anchoredPosition.y; }, [t](float v) { t->anchoredPosition.y = v; }, to, duration)
      .SetSnapping(snapping);
}

Tweener Scale(Transform* t, float to, float duration) { return Scale(t, Vec3(to, to, to), duration); }

Tweener Scale(Transform* t, Vec3 to, float duration) {
  if (Missing(t)) return {};
  return To<Vec3>(t, [t] { return t->localScale(); }, [t](Vec3 v) { t->SetLocalScale(v); }, to, duration);
}

Tweener ScaleX(Transform* t, float to, float duration) { return Axis(t, 0, to, duration, false, true); }
Tweener ScaleY(Transform* t, float to, float duration) { return Axis(t, 1, to, duration, false, true); }
Tweener ScaleZ(Transform* t, float to, float duration) { return Axis(t, 2, to, duration, false, true); }

Tweener SizeDelta(RectTransform* t, Vec2 to, float duration, bool snapping) {
  if (Missing(t)) return {};
  return To<Vec2>(t, [t] { return t->sizeDelta; }, [t](Vec2 v) { t->sizeDelta = v; }, to, duration)
      .SetSnapping(snapping);
}

// Built by hand since it is not a value tween, so it has to clamp its duration, bind its target
// and register itself, as To does for the others.
Tweener ShakePosition(Transform* t, float duration, Vec3 strength, int vibrato, float randomness, bool snapping,
                      bool fadeOut, ShakeRandomness mode) {
  if (Missing(t)) return {};
  auto s = std::make_shared<ShakeTween>();
  s->tr = t;
  s->duration = duration > 0 ? duration : 0;
  s->ease = Ease::Linear;
  s->strength = strength;
  // A vibrato of 0 or less counts as 1 swing per second.
  s->vibrato = std::max(1, vibrato);
  s->randomness = randomness;
  s->snapping = snapping;
  s->fadeOut = fadeOut;
  s->mode = mode;
  s->BindTarget(t);
  TweenManager::Current().Add(s);
  return Tweener(s);
}

Tweener ShakePosition(Transform* t, float duration, float strength, int vibrato, float randomness, bool snapping,
                      bool fadeOut, ShakeRandomness mode) {
  return ShakePosition(t, duration, Vec3(strength, strength, strength), vibrato, randomness, snapping, fadeOut, mode);
}

}  // namespace engine::tween
