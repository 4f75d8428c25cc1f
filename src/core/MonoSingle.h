#pragma once
#include "engine/scene/GameObject.h"

// A scene component of which one instance is current: the newest one to wake. The object of
// the instance it replaces is destroyed, and the current instance survives scene loads.
template <typename T>
class MonoSingle : public engine::Component {
 public:
  // Empty before any instance has woken and once the current one is destroyed.
  static inline engine::Ref<T> Instance;

  // Derived components that extend the wake-up run this step first.
  void Awake() override {
    if (T* old = Instance.get(); old && old != this && old->gameObject()) {
      // Two instances on one object: the object is also the newest one's, so only the old
      // component goes.
      if (old->gameObject() == gameObject())
        engine::GameObject::Destroy(old);
      else
        engine::GameObject::Destroy(old->gameObject());
    }
    Instance = engine::Ref<T>(static_cast<T*>(this));
    // Only a whole scene root can be carried across a scene load; an instance inside another
    // object's tree belongs to that tree's scene and would otherwise keep the whole tree alive.
    if (gameObject()->parent() == nullptr) engine::GameObject::DontDestroyOnLoad(gameObject());
  }

 protected:
  // True while this component is the current instance (a replaced one waits for its end).
  bool IsCurrentInstance() const { return Instance.get() == this; }
};
