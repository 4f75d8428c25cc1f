#pragma once
// The game loop both hosts share: boot, then frames until the script ends, the game quits,
// the time is up, a stop signal arrives or the host ends the run (the window closed); then
// the orderly shutdown (pending saves are written). A host supplies what differs.
#include "engine/host/Runtime.h"

namespace engine {

class ScriptRunner;

class HostDriver {
 public:
  virtual ~HostDriver() = default;
  // Before boot: the window host installs its screenshots here.
  virtual void Prepare(ScriptRunner&) {}
  // Handles what arrived since the last frame; false ends the run.
  virtual bool PumpEvents() { return true; }
  // The unscaled delta of the frame about to run.
  virtual float NextDelta() = 0;
  // After the frame: show it and wait for the next one.
  virtual void FrameDone() {}
};

int RunGameLoop(Runtime& runtime, HostDriver& driver);

}  // namespace engine
