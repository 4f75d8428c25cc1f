#pragma once
// Named float properties that frame-animation tracks drive. The engine registers the
// placement ones:
//   "localPosition.x|y|z", "localScale.x|y|z", "localRotation.z",
//   "anchoredPosition.x|y", "sizeDelta.x|y" (rectangles only), "active" (on at 0.5 and above).
// Other modules add theirs under "Class.field" names, e.g. "CanvasGroup.alpha",
// "Graphic.color.a", so clip data can drive elements the animation code does not know.
#include <functional>
#include <string>

namespace engine {

class GameObject;

using PropertySetter = std::function<void(float)>;
// Finds the setter of the property on an object; an empty setter when the object has none.
// The setter may keep the object (or its component) raw: the caller checks it is alive.
using PropertyBinder = std::function<PropertySetter(GameObject*)>;

void RegisterAnimatedProperty(const std::string& name, PropertyBinder binder);
// Empty when the name is not registered or the object lacks what it needs.
PropertySetter BindAnimatedProperty(GameObject* obj, const std::string& name);
// The placement properties of every object (localPosition.x, sizeDelta.y, active, ...); part
// of the engine's registration.
void RegisterPlacementProperties();

}  // namespace engine
