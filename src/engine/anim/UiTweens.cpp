/*
 * Connects graphics and canvas groups to the tween core and to named animated properties. The
 * tween overloads wrap a member in a getter and setter, with the element itself as target. The
 * registered binders find the component once, when bound, and return a setter for one float.
 */
#include "engine/anim/UiTweens.h"

#include "engine/anim/AnimatedProperty.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace tween {

Tweener Fade(Graphic* g, float endAlpha, float duration) {
  if (!g) {
    Log::Warning("A fade was asked for a missing element");
    return {};
  }
  // The lambdas keep a raw pointer, which relies on g also being the target: a tween sets nothing
  // once its target is destroyed.
  return Fade(
      g, [g] { return g->color.a; }, [g](float a) { g->color.a = a; }, endAlpha, duration);
}

Tweener ColorTo(Graphic* g, Color endColor, float duration) {
  if (!g) {
    Log::Warning("A colour tween was asked for a missing element");
    return {};
  }
  return ColorTo(
      g, [g] { return g->color; }, [g](Color c) { g->color = c; }, endColor, duration);
}

Tweener Fade(CanvasGroup* group, float endAlpha, float duration) {
  if (!group) {
    Log::Warning("A fade was asked for a missing canvas group");
    return {};
  }
  return Fade(
      group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, endAlpha, duration);
}

}  // namespace tween

void RegisterUiTweenProperties() {
  static const char* kChannels[] = {"r", "g", "b", "a"};
  for (int ch = 0; ch < 4; ++ch) {
    RegisterAnimatedProperty(std::string("Graphic.color.") + kChannels[ch], [ch](GameObject* obj) -> PropertySetter {
      Graphic* g = obj->GetComponent<Graphic>();
      if (!g) return {};
      // No tween target guards this setter, so it checks a Ref on each write.
      Ref<Graphic> ref(g);
      return [ref, ch](float v) {
        Graphic* gr = ref.get();
        if (!gr) return;
        // The order must match kChannels: ch 3 is "a" and writes color.a.
        float* c[] = {&gr->color.r, &gr->color.g, &gr->color.b, &gr->color.a};
        *c[ch] = v;
      };
    });
  }
  RegisterAnimatedProperty("CanvasGroup.alpha", [](GameObject* obj) -> PropertySetter {
    CanvasGroup* cg = obj->GetComponent<CanvasGroup>();
    if (!cg) return {};
    Ref<CanvasGroup> ref(cg);
    return [ref](float v) {
      if (CanvasGroup* g = ref.get()) g->alpha = v;
    };
  });
}

}  // namespace engine
