#pragma once
// Components of one class anywhere in the loaded scenes (persistent objects included), in
// hierarchy order: roots in order, each object before its children. Objects about to be
// destroyed are passed over. This walks the whole scene: for finding a service once, never
// for work done every frame.
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

namespace detail {
template <typename T>
void CollectObjectsOfType(const GameObject* g, bool includeInactive, std::vector<T*>& out) {
  if (g->IsDestroyPending() || (!includeInactive && !g->activeInHierarchy())) return;
  for (T* c : g->GetComponents<T>())
    if (!c->IsDestroyPending()) out.push_back(c);
  for (int i = 0; i < g->childCount(); ++i) CollectObjectsOfType(g->GetChild(i), includeInactive, out);
}
}  // namespace detail

template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  if (!World::Exists()) return out;
  for (const auto& root : World::Current().roots()) detail::CollectObjectsOfType(root.get(), includeInactive, out);
  return out;
}

// The first of them, or null.
template <typename T>
T* FindObjectOfType(bool includeInactive = false) {
  auto all = FindObjectsOfType<T>(includeInactive);
  return all.empty() ? nullptr : all.front();
}

}  // namespace engine
