#pragma once
// Tweens and animated properties of UI elements. Elements plug in through the generic
// hooks of the tween core and the frame animations, so those know no UI class:
//
//   tween::Fade(target, getAlpha, setAlpha, endAlpha, seconds)      (Tween.h)
//   tween::ColorTo(target, getColor, setColor, endColor, seconds)   (Tween.h)
//   RegisterAnimatedProperty("Class.field", binder)                 (AnimatedProperty.h)
//
// Graphic (and so every image and text) is covered here: its colour and alpha tween, and
// clips can drive "Graphic.color.r", ".g", ".b" and ".a". A canvas group's alpha tweens
// likewise, and clips drive it as "CanvasGroup.alpha".
#include "engine/anim/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine::tween {

// The alpha of the element's colour; the other channels stay.
Tweener Fade(Graphic* g, float endAlpha, float duration);
Tweener ColorTo(Graphic* g, Color endColor, float duration);
Tweener Fade(CanvasGroup* group, float endAlpha, float duration);

}  // namespace engine::tween

namespace engine {
// The animated properties of the UI (Graphic.color.r, CanvasGroup.alpha, ...); part of the
// engine's registration.
void RegisterUiTweenProperties();
}  // namespace engine
