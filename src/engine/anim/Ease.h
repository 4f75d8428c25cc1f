#pragma once
// Easing curves of the tweens: progress 0..1 in, eased progress out (Back overshoots).
namespace engine {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InExpo,
  OutExpo,
  InOutExpo,
  InBack,
  OutBack,
  InOutBack,
};

// Tweens that name no ease use this one; sequences and shakes run linearly on their own
// timeline unless told otherwise.
inline constexpr Ease kDefaultEase = Ease::OutQuad;
inline constexpr float kDefaultOvershoot = 1.70158f;

float Evaluate(Ease ease, float t, float overshoot = kDefaultOvershoot);

}  // namespace engine
