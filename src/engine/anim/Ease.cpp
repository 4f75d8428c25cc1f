/*
 * Computes eased progress with one formula per curve. Progress is held to 0 and 1 first, so every
 * curve starts and ends exactly there. The InOut curves double `t` and join two halves at 0.5.
 */
#include "engine/anim/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {

float Evaluate(Ease ease, float t, float s) {
  // The exponential curves need this, as their formulas miss the ends: InExpo at 0 would give
  // about 0.001.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  constexpr float kHalfPi = std::numbers::pi_v<float> / 2;
  constexpr float kPi = std::numbers::pi_v<float>;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kHalfPi);
    case Ease::OutSine:
      return std::sin(t * kHalfPi);
    case Ease::InOutSine:
      return -0.5f * (std::cos(kPi * t) - 1);
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return -t * (t - 2);
    case Ease::InOutQuad: {
      float u = t * 2;
      if (u < 1) return 0.5f * u * u;
      u -= 1;
      // For t = 0.75, u is 0.5 here and the result 0.875.
      return -0.5f * (u * (u - 2) - 1);
    }
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      float u = t - 1;
      return u * u * u + 1;
    }
    case Ease::InOutCubic: {
      float u = t * 2;
      if (u < 1) return 0.5f * u * u * u;
      u -= 2;
      return 0.5f * (u * u * u + 2);
    }
    case Ease::InExpo:
      return std::pow(2.0f, 10 * (t - 1));
    case Ease::OutExpo:
      return 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo: {
      float u = t * 2;
      if (u < 1) return 0.5f * std::pow(2.0f, 10 * (u - 1));
      return 0.5f * (2 - std::pow(2.0f, -10 * (u - 1)));
    }
    case Ease::InBack:
      // Dips below 0 early on: t = 0.5 with the default overshoot gives about -0.088.
      return t * t * ((s + 1) * t - s);
    case Ease::OutBack: {
      float u = t - 1;
      return u * u * ((s + 1) * u + s) + 1;
    }
    case Ease::InOutBack: {
      float k = s * 1.525f;
      float u = t * 2;
      if (u < 1) return 0.5f * (u * u * ((k + 1) * u - k));
      u -= 2;
      return 0.5f * (u * u * ((k + 1) * u + k) + 2);
    }
  }
  // Reached only by a value that is no enumerator, which then runs linearly.
  return t;
}

}  // namespace engine
