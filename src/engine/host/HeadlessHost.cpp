/*
 * Drives a run from the command line to the exit code. HostMain parses the options, builds the
 * Runtime and picks a host; RunGameLoop then boots it and repeats events, script, step and frame
 * end until something stops it. The signal handler only sets a flag, which the loop reads after
 * each frame, so a stop still passes through the shutdown.
 */
#include <signal.h>

#include <atomic>
#include <chrono>
#include <iostream>
#include <thread>

#include "engine/host/FrameLoop.h"
#include "engine/host/Host.h"
#include "engine/host/ScriptRunner.h"
#include "engine/platform/Log.h"
#include "engine/scene/World.h"

namespace engine {
namespace {
std::atomic<bool> g_stop{false};
void OnStopSignal(int) { g_stop = true; }
}  // namespace

bool StopSignalled() { return g_stop.load(); }

void InstallStopSignals() {
  struct sigaction sa {};
  sa.sa_handler = OnStopSignal;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
}

namespace {
// Headless game time runs at 60 frames per second, however fast the machine is.
class HeadlessDriver : public HostDriver {
 public:
  explicit HeadlessDriver(bool realtime) : realtime_(realtime), next_(std::chrono::steady_clock::now()) {}
  float NextDelta() override { return 1.0f / 60.0f; }
  void FrameDone() override {
    if (!realtime_) return;
    // The deadline advances from the last deadline, not from now, so a late frame is made up by
    // shorter waits after it.
    next_ += std::chrono::microseconds(16667);
    std::this_thread::sleep_until(next_);
  }

 private:
  bool realtime_;
  std::chrono::steady_clock::time_point next_;
};
}  // namespace

int RunGameLoop(Runtime& rt, HostDriver& driver) {
  const Options& opt = rt.options();
  ScriptRunner script;
  bool hasScript = !opt.script.empty();
  if (hasScript) {
    std::string error;
    if (!script.LoadFile(opt.script, error)) {
      std::cerr << error << std::endl;
      return 1;
    }
  }
  InstallStopSignals();
  driver.Prepare(script);
  // Returning here skips the Shutdown below; the Runtime's destructor calls it.
  if (!rt.Boot()) return 1;

  double gameTime = 0;
  while (true) {
    if (!driver.PumpEvents()) break;
    float dt = driver.NextDelta();
    if (hasScript) {
      // The script goes before the step, so its commands act on the coming frame, and a quit ends
      // the run without that frame.
      script.BeforeFrame(dt);
      if (script.quitRequested() || script.finished()) break;
    }
    rt.Step(dt);
    gameTime += dt;
    driver.FrameDone();
    // The margin accepts a sum that rounding left just short of the limit. As the test follows the
    // step, --seconds 0 still runs one frame.
    if (opt.seconds && gameTime + 1e-9 >= *opt.seconds) break;
    if (rt.world().quitRequested() || StopSignalled()) break;
  }
  // Comes before the failure check, so a run whose world failed is shut down too.
  rt.Shutdown();
  if (rt.world().failed()) {
    Log::Error(rt.FailureLine());
    return 1;
  }
  return script.errorCount() > 0 ? 1 : 0;
}

int RunHeadless(Runtime& rt) {
  HeadlessDriver driver(rt.options().realtime);
  return RunGameLoop(rt, driver);
}

int HostMain(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  Options opt;
  std::string error;
  if (!ParseOptions(args, opt, error)) {
    std::cerr << "wuxia-idle: " << error << "\n" << UsageText();
    return 1;
  }
  if (opt.help) {
    std::cout << UsageText();
    return 0;
  }
  Runtime rt(opt);
  // A refused start (Boot says why) ends before any window opens.
  if (!rt.startRefusals().empty() && !rt.Boot()) return 1;
  return opt.headless ? RunHeadless(rt) : RunWindow(rt);
}

}  // namespace engine
