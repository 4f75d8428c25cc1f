#include "core/CountTimeMgr.h"

#include <utility>

#include "core/CallbackGuard.h"
#include "engine/platform/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Time.h"

REGISTER_COMPONENT(CountTimeMgr, engine::Component) {}

void CountTimeMgr::AddTimer(float time, std::function<void()> finish) {
  if (!finish) {
    engine::Log::Debug("CountTimeMgr.AddTimer: a timer without a callback is ignored");
    return;
  }
  auto record = PoolMgr<CountTimeObj>::Instance().Get();
  record->time = time;
  record->finishCall = std::move(finish);
  timer.push_back(std::move(record));
}

void CountTimeMgr::Update() {
  // A replaced instance waits for its destruction at the end of the frame; its timers are
  // dropped without firing.
  if (!IsCurrentInstance()) return;
  float dt = engine::Time::unscaledDeltaTime();
  listIndex = static_cast<int>(timer.size()) - 1;
  // Backwards, so removing a fired timer moves only timers already visited, and timers added
  // by callbacks land behind the cursor.
  for (; listIndex >= 0; --listIndex) {
    if (listIndex >= static_cast<int>(timer.size())) continue;
    auto& slot = timer[listIndex];
    if (!slot) continue;
    slot->time -= dt;
    if (slot->time > 0) continue;  // not a number counts as run out too
    // Out of the list before the call, so a failing callback can neither fire twice nor
    // hold up the older timers.
    std::shared_ptr<CountTimeObj> record = std::move(slot);
    timer.erase(timer.begin() + listIndex);
    record->time = 0;
    std::function<void()> call = std::move(record->finishCall);
    record->finishCall = nullptr;
    PoolMgr<CountTimeObj>::Instance().Push(std::move(record));
    CallLoggingFailure("CountTimeMgr: a timer callback failed", call);
  }
}
