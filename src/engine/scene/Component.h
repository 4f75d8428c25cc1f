#pragma once
#include <string>

#include "engine/scene/Object.h"
#include "engine/time/Routine.h"

namespace engine {

class GameObject;
class Transform;
class RectTransform;

// A behaviour attached to a GameObject. The engine calls the lifecycle hooks:
// Awake (once, when the object is first active in the hierarchy), OnEnable/OnDisable (on
// effective activation changes), Start (before the first Update, never in the frame the
// component was created), Update, LateUpdate, FixedUpdate, OnDestroy.
class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  RectTransform* rectTransform() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool e);
  bool isActiveAndEnabled() const;

  // The registered class name ("Button", "Enter"), or the C++ type name when unregistered
  // (answered by the type registry, reflect/TypeRegistry.cpp).
  std::string ClassName() const;

  template <typename T>
  T* GetComponent() const;

  // Starts a routine owned by this component; it runs to its first wait at once.
  void StartCoroutine(Routine routine);
  void StopAllCoroutines();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class World;
  friend class TemplateBuilder;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;  // OnEnable delivered and OnDisable not yet
  bool destroyed_ = false;
  int64_t createdFrame_ = 0;
  int updateSlot_ = -1;
};

}  // namespace engine
