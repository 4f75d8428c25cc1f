/*
 * Recycles scene objects through named first-in, first-out queues. EntityPoolMgr::Push makes an
 * object dormant before queueing it, and EntityPoolMgr::Get wakes it and hands it to its new
 * parent. The queues hold engine references instead of raw pointers, which is how an object
 * destroyed while parked is noticed.
 */
#include "core/EntityPoolMgr.h"

#include <algorithm>

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/Tween.h"
#include "engine/platform/Log.h"
#include "engine/reflect/TypeRegistry.h"

REGISTER_COMPONENT(EntityPoolMgr, engine::Component) {}

void EntityPool::Push(engine::GameObject* obj) {
  // A second entry for the same object would let two callers take it out at once.
  if (std::find(list.begin(), list.end(), obj) != list.end()) return;
  list.emplace_back(obj);
}

engine::GameObject* EntityPool::Get() {
  // An object destroyed while it was parked is passed over.
  while (!list.empty()) {
    engine::Ref<engine::GameObject> r = std::move(list.front());
    list.pop_front();
    if (!r.IsLive()) continue;
    // Activation comes before EntityPoolMgr::Get changes the parent, so the object is briefly
    // active under the manager's object.
    r->SetActive(true);
    return r.get();
  }
  return nullptr;
}

void EntityPool::Clear() {
  for (auto& r : list)
    if (r) engine::GameObject::Destroy(r.get());
  list.clear();
}

engine::GameObject* EntityPoolMgr::Get(const std::string& name, engine::Transform* parent) {
  // Looked up with find so that asking for an unknown name does not create a pool; Push creates
  // them.
  auto it = allPool.find(name);
  if (it == allPool.end()) return nullptr;
  engine::GameObject* obj = it->second.Get();
  if (!obj) return nullptr;
  obj->SetParent(parent ? parent->gameObject() : nullptr, true);
  obj->transform()->SetLocalPosition({0, 0, 0});
  return obj;
}

void EntityPoolMgr::Push(const std::string& name, engine::GameObject* obj) {
  if (!obj || obj->IsDestroyPending()) {
    engine::Log::Debug("EntityPoolMgr.Push: no object to park in \"" + name + "\"");
    return;
  }
  EntityPool& pool = allPool[name];
  // Tweens still running on the object would act on it once it is taken out again.
  engine::tween::KillUnder(obj);
  obj->SetActive(false);
  obj->SetParent(gameObject(), true);
  pool.Push(obj);
}

void EntityPoolMgr::Clear() {
  for (auto& [name, pool] : allPool) pool.Clear();
}

void EntityPoolMgr::ParkEffect(engine::GameObject* obj, const std::string& pool) {
  if (EntityPoolMgr* mgr = Instance.get()) mgr->Push(pool, obj);
  else obj->SetActive(false);
}

void EntityPoolMgr::OnDestroy() { Clear(); }
