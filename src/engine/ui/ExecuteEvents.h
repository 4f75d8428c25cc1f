#pragma once
// Delivering one pointer event to the handlers of an object, or of the nearest object at or
// above it that has a handler of that kind. Handlers run behind the exception barrier.
#include <typeinfo>

#include "engine/scene/GameObject.h"
#include "engine/scene/PointerEvents.h"
#include "engine/scene/World.h"

namespace engine {

// A component that implements many handler interfaces but takes only some kinds of events;
// for the others it is passed over, as if it had no handler.
struct ISelectiveHandler {
  virtual ~ISelectiveHandler() = default;
  virtual bool HandlesEvent(const std::type_info& handlerInterface) const = 0;
};

class ExecuteEvents {
 public:
  // True when `obj` has an enabled handler of kind H on an active object.
  template <typename H>
  static bool Handles(Component* c) {
    if (!dynamic_cast<H*>(c) || !c->isActiveAndEnabled()) return false;
    auto* s = dynamic_cast<ISelectiveHandler*>(c);
    return !s || s->HandlesEvent(typeid(H));
  }

  template <typename H>
  static bool CanHandle(const GameObject* obj) {
    if (!obj || !obj->activeInHierarchy()) return false;
    for (auto& c : obj->components())
      if (Handles<H>(c.get())) return true;
    return false;
  }

  // Calls every enabled handler of kind H on `obj`, in component order, until one marks the
  // event used. Returns whether `obj` had a handler.
  template <typename H, typename E>
  static bool Execute(GameObject* obj, E& data, void (H::*fn)(E&)) {
    if (!CanHandle<H>(obj)) return false;
    data.used = false;
    std::vector<Ref<Component>> targets;
    for (auto& c : obj->components())
      if (Handles<H>(c.get())) targets.emplace_back(c.get());
    for (auto& r : targets) {
      Component* c = r.get();
      if (!c || !c->isActiveAndEnabled()) continue;
      H* h = dynamic_cast<H*>(c);
      Guard("pointer event", c, [&] { (h->*fn)(data); });
      if (data.used) break;
    }
    return true;
  }

  // The nearest object at or above `obj` with a handler of kind H.
  template <typename H>
  static GameObject* GetEventHandler(GameObject* obj) {
    for (GameObject* g = obj; g; g = g->parent())
      if (CanHandle<H>(g)) return g;
    return nullptr;
  }

  // Delivers to the nearest handler at or above `obj`; returns the object that handled it.
  template <typename H, typename E>
  static GameObject* ExecuteHierarchy(GameObject* obj, E& data, void (H::*fn)(E&)) {
    GameObject* h = GetEventHandler<H>(obj);
    if (h) Execute<H>(h, data, fn);
    return h;
  }
};

}  // namespace engine
