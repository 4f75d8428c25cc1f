// What the core layer needs from every run before the boot scene loads.
#include "core/PlatformMgr.h"
#include "core/SaveSystem.h"
#include "engine/host/Runtime.h"

namespace {
[[maybe_unused]] const bool kRegistered = [] {
  engine::Runtime::AddStartupHook([](engine::Runtime& rt) {
    SaveSystem::ConfigureFromSettings(rt.settings());
    // Documents saved in the last moments before an orderly end are written, not lost.
    rt.world().AddShutdownHook([] {
      if (PlatformMgr::HasInstance()) PlatformMgr::Instance().FlushSaveCache();
    });
  });
  return true;
}();
}  // namespace
