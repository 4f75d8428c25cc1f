#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "core/MonoSingle.h"
#include "core/PoolMgr.h"

// One pending timer. Records are recycled through PoolMgr<CountTimeObj>.
struct CountTimeObj {
  float time = 0;
  std::function<void()> finishCall;
};

// One-shot timers on unscaled time: AddTimer(seconds, callback) runs the callback once, in a
// later frame, when that much real time has passed. Timers that run out in the same frame
// fire newest first; a timer added by a callback is first counted in the next frame.
class CountTimeMgr : public MonoSingle<CountTimeMgr> {
 public:
  int listIndex = 0;
  std::vector<std::shared_ptr<CountTimeObj>> timer;

  void AddTimer(float time, std::function<void()> finish);

  void Update() override;
};
