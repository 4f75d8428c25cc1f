/*
 * Keeps a table from property names to binders and fills in the placement properties. Binding
 * looks the name up once and gives back a setter for one object, which the animation code then
 * calls for each sample without a further lookup.
 */
#include "engine/anim/AnimatedProperty.h"

#include <map>

#include "engine/scene/GameObject.h"

namespace engine {
namespace {

// Built on first use, so a registration made during static initialisation finds the table ready.
std::map<std::string, PropertyBinder>& Binders() {
  static std::map<std::string, PropertyBinder> b;
  return b;
}

float& Axis(Vec3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

}  // namespace

void RegisterPlacementProperties() {
  static const char* kAxes[] = {"x", "y", "z"};
  for (int axis = 0; axis < 3; ++axis) {
    RegisterAnimatedProperty(std::string("localPosition.") + kAxes[axis], [axis](GameObject* g) -> PropertySetter {
      Transform* t = g->transform();
      return [t, axis](float f) {
        // Reads the whole vector back and changes one axis, so tracks on the other axes, or code
        // moving them, keep their values.
        Vec3 p = t->localPosition();
        Axis(p, axis) = f;
        t->SetLocalPosition(p);
      };
    });
    RegisterAnimatedProperty(std::string("localScale.") + kAxes[axis], [axis](GameObject* g) -> PropertySetter {
      Transform* t = g->transform();
      return [t, axis](float f) {
        Vec3 s = t->localScale();
        Axis(s, axis) = f;
        t->SetLocalScale(s);
      };
    });
  }
  RegisterAnimatedProperty("localRotation.z", [](GameObject* g) -> PropertySetter {
    Transform* t = g->transform();
    return [t](float f) { t->SetLocalRotationZ(f); };
  });
  for (int axis = 0; axis < 2; ++axis) {
    RegisterAnimatedProperty(std::string("anchoredPosition.") + kAxes[axis], [axis](GameObject* g) -> PropertySetter {
      RectTransform* rt = g->rectTransform();
      // An object without a rectangle gets an empty setter, which the caller sees as a missing
      // property.
      if (!rt) return {};
      return [rt, axis](float f) { (axis == 0 ? rt->anchoredPosition.x : rt->anchoredPosition.y) = f; };
    });
    RegisterAnimatedProperty(std::string("sizeDelta.") + kAxes[axis], [axis](GameObject* g) -> PropertySetter {
      RectTransform* rt = g->rectTransform();
      if (!rt) return {};
      return [rt, axis](float f) { (axis == 0 ? rt->sizeDelta.x : rt->sizeDelta.y) = f; };
    });
  }
  RegisterAnimatedProperty("active", [](GameObject* g) -> PropertySetter {
    return [g](float f) { g->SetActive(f >= 0.5f); };
  });
}

// A second registration under the same name replaces the binder; setters already bound stay as
// they were.
void RegisterAnimatedProperty(const std::string& name, PropertyBinder binder) { Binders()[name] = std::move(binder); }

PropertySetter BindAnimatedProperty(GameObject* obj, const std::string& name) {
  if (!obj) return {};
  auto it = Binders().find(name);
  if (it == Binders().end() || !it->second) return {};
  return it->second(obj);
}

}  // namespace engine
