#include "core/GCMgr.h"

#include <malloc.h>

#include <utility>

#include "core/CallbackGuard.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

REGISTER_COMPONENT(GCMgr, engine::Component) {}

engine::Hook<void()> GCMgr::forceCollect{[] { malloc_trim(0); }};

namespace {
// Destroyed at the end of this frame, itself or with an object above it.
bool GoingAway(const engine::Component* c) {
  if (c->IsDestroyPending()) return true;
  for (const engine::GameObject* g = c->gameObject(); g; g = g->parent())
    if (g->IsDestroyPending()) return true;
  return false;
}
}  // namespace

void GCMgr::Awake() {
  // One that goes at the end of this frame (its object replaced by a newer scene object)
  // counts as gone, or no throttle would be left.
  if (GCMgr* first = instance.get(); first && first != this && !GoingAway(first)) {
    engine::GameObject::Destroy(this);  // only the component; its object stays
    return;
  }
  instance = engine::Ref<GCMgr>(this);
  if (gameObject()->parent() == nullptr) engine::GameObject::DontDestroyOnLoad(gameObject());
}

void GCMgr::DelayStartGC(std::function<void()> callback) {
  if (delayAllowRelease > 0) {
    if (callback) callback();
    return;
  }
  onDelayFinish = std::move(callback);
  timer = 0.1f;
}

void GCMgr::Update() {
  float dt = engine::Time::deltaTime();
  if (timer > 0) {
    timer -= dt;
    if (timer <= 0) {
      timer = 0;
      releaseUnusedAssets();
      forceCollect();
      delayTimer = 0.4f;
    }
  }
  if (delayAllowRelease > 0) {
    delayAllowRelease -= dt;
    if (delayAllowRelease <= 0) delayAllowRelease = 0;
  }
  if (delayTimer > 0) {
    delayTimer -= dt;
    if (delayTimer <= 0) {
      delayTimer = 0;
      std::function<void()> call = std::move(onDelayFinish);
      onDelayFinish = nullptr;
      // The cool-down starts even when the callback fails, so collections stay throttled.
      delayAllowRelease = 300;
      if (call) CallLoggingFailure("GCMgr: the finish callback failed", call);
    }
  }
}
