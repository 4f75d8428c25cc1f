// What the core layer needs from every run before the boot scene loads.
#include "core/SaveSystem.h"
#include "engine/host/Runtime.h"

namespace {
[[maybe_unused]] const bool kRegistered = [] {
  engine::Runtime::AddStartupHook([](engine::Runtime& rt) { SaveSystem::ConfigureFromSettings(rt.settings()); });
  return true;
}();
}  // namespace
