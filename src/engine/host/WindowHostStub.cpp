#include "engine/host/Host.h"
#include "engine/platform/Log.h"

namespace engine {

// Until the window host exists the game runs headless at wall-clock speed.
int RunWindow(Runtime& rt) {
  Log::Warning("No window host yet: running headless in real time");
  rt.mutableOptions().realtime = true;
  return RunHeadless(rt);
}

}  // namespace engine
