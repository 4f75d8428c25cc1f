#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {

class World;

class GameObject : public Object {
 public:
  // Creates an object under `parent` (a scene root when null). `rect` gives it a RectTransform.
  static GameObject* Create(const std::string& name, GameObject* parent = nullptr, bool rect = false);

  // Finds an active object by absolute path "Root/Child/Grandchild" (roots of every loaded
  // scene and persistent objects). Inactive objects and their subtrees are skipped.
  static GameObject* Find(const std::string& path);

  // Takes effect at the end of the frame: until then the object keeps its place and name.
  static void Destroy(Object* target);
  static void Destroy(const Ref<GameObject>& target) { Destroy(target.get()); }
  // Marks the object's root as surviving scene loads.
  static void DontDestroyOnLoad(GameObject* obj);

  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(const std::string& name);
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform* transform() const { return transform_; }
  RectTransform* rectTransform() const;

  GameObject* parent() const { return parent_; }
  void SetParent(GameObject* newParent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  GameObject* GetChild(int index) const;
  // A child by name or relative path; inactive objects are found too.
  GameObject* FindChild(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
  GameObject* root();
  bool IsPersistent() const;
  // "Canvas/RootPanel/MainPanel" style path from the root.
  std::string Path() const;

  template <typename T>
  T* AddComponent() {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>();
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  // Adds a registered component by class name; null when the class is unknown (made by the
  // type registry, reflect/TypeRegistry.cpp).
  Component* AddComponentByName(const std::string& className);

  template <typename T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // Depth first: own object first, then children in sibling order.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <typename T>
  T* GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->parent_)
      if (auto* t = g->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // The template data this object was built from (null when made in code).
  const nlohmann::json* sourceNode() const { return sourceNode_; }

  // Places a detached tree under `parent` (a root when null) and activates it.
  static GameObject* AttachBuilt(std::unique_ptr<GameObject> obj, GameObject* parent);

 private:
  friend class World;
  friend class Component;
  friend class Transform;
  friend class TemplateBuilder;
  friend GameObject* Instantiate(GameObject*, GameObject*, const struct InstantiateOptions&);
  GameObject(const std::string& name, bool rect);

  template <typename T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto& ch : children_) ch->CollectInChildren<T>(out, includeInactive);
  }

  void Attach(std::unique_ptr<Component> c);
  void IndexChild(GameObject* child);
  void UnindexChild(GameObject* child);
  GameObject* ChildByName(std::string_view name, bool activeOnly) const;
  void RefreshActive(bool parentActive);

  std::string name_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool persistent_ = false;
  GameObject* parent_ = nullptr;
  Transform* transform_ = nullptr;
  RectTransform* rect_ = nullptr;  // the transform when it is a rectangle (asked for often)
  std::vector<std::unique_ptr<GameObject>> children_;
  std::unordered_multimap<std::string, GameObject*> childrenByName_;
  std::vector<std::unique_ptr<Component>> components_;
  std::shared_ptr<const nlohmann::json> sourceDoc_;
  const nlohmann::json* sourceNode_ = nullptr;
};

template <typename T>
T* Component::GetComponent() const {
  return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

}  // namespace engine
