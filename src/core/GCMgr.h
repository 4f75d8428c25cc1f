#pragma once
#include <functional>

#include "engine/core/Hook.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

// Forces a full collection at a moment when a short stall does not show, at most once every
// 300 seconds, and tells the caller when it has settled. Counts scaled time.
class GCMgr : public engine::Component {
 public:
  float timer = 0;
  float delayTimer = 0;
  float delayAllowRelease = 300;
  std::function<void()> onDelayFinish;

  // The first GCMgr that woke; nothing when none has, or once it is destroyed.
  static GCMgr* Instance() { return instance.get(); }

  // During the cool-down runs `callback` at once; otherwise collects after 0.1 s and runs
  // `callback` 0.4 s later (a newer call before then replaces the callback).
  void DelayStartGC(std::function<void()> callback);

  // What a round does before collecting: the platform facade releases unused assets here.
  static inline engine::Hook<void()> releaseUnusedAssets{[] {}};
  // The forced collection. The game has no collector of its own: by default the heap hands
  // its free memory back to the system.
  static engine::Hook<void()> forceCollect;

  void Awake() override;
  void Update() override;

 private:
  static inline engine::Ref<GCMgr> instance;
};
