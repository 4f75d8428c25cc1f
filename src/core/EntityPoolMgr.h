#pragma once
#include <deque>
#include <string>
#include <unordered_map>

#include "core/MonoSingle.h"

// The parked objects of one pool name, oldest first.
class EntityPool {
 public:
  std::deque<engine::Ref<engine::GameObject>> list;

  // Queues `obj` unless the queue already holds it.
  void Push(engine::GameObject* obj);
  // The oldest parked object, activated; nothing when none is left.
  engine::GameObject* Get();
  // Destroys every parked object.
  void Clear();
};

// Inactive scene objects kept for reuse in pools addressed by name. Parked objects are
// inactive children of the manager's own object; the pool never creates objects itself.
class EntityPoolMgr : public MonoSingle<EntityPoolMgr> {
 public:
  std::unordered_map<std::string, EntityPool> allPool;

  // The oldest parked object of the pool, active, under `parent` at local position zero;
  // nothing when the pool is unknown or empty.
  engine::GameObject* Get(const std::string& name, engine::Transform* parent);
  // Parks `obj`: its tweens killed, deactivated, under the manager's object, queued once.
  void Push(const std::string& name, engine::GameObject* obj);
  // Destroys every parked object; the pools stay, empty.
  void Clear();

  // Finished particle effects that ask to be parked: into the current manager's pool, or
  // deactivated while there is none (the core installs it as the engine's park hook).
  static void ParkEffect(engine::GameObject* obj, const std::string& pool);

  void OnDestroy() override;
};
