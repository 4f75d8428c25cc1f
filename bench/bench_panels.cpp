// The main screen over the shipped tables (the panels fixture's scene): one kill with a kill
// mission current, one catch of the level's monster, and one frame of the screen; each with
// the allocations of one operation.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include "AllocationCounter.h"
#include "BenchData.h"

#include <filesystem>

#include "core/EventManager.h"
#include "data/Mission.h"
#include "data/PlayerData.h"
#include "engine/assets/SceneManager.h"
#include "engine/host/Runtime.h"
#include "engine/ui/Screen.h"
#include "panels/mission/UIMissionMgr.h"

namespace {

// Start-up is in the constructor and clean-up in the destructor, so each benchmark function gets
// its own screen and shares only the process-wide singletons. rt is the first member, so it
// outlives the destructor's body, which still reads its options.
struct MainScreen {
  engine::Runtime rt;
  bool ok = false;
  MainScreen() : rt(Opts()) {
    bench_data::UseMemoryPlatform();
    bench_data::MemoryPlatform::stored.clear();
    // Returning here leaves ok false, and the benchmarks skip instead of timing a half-built
    // screen.
    if (!bench_data::LoadShippedTables()) return;
    PlayerData::ResetAllInit();
    engine::Screen::SetSize(1080, 2400);
    engine::SceneManager::LoadSceneNow("AddressResources/Scenes/PanelsMain.scene");
    for (int i = 0; i < 3; ++i) rt.Step(1.0f / 60);
    // The null test comes first because the manager exists only if the scene brought one up.
    // Without a current mission the kill benchmark would not measure what its name says.
    ok = UIMissionMgr::Instance() && UIMissionMgr::Instance()->GetCurMission();
  }
  ~MainScreen() {
    // Pending saves go out before the modules are dropped, so none stays in the cache for the next
    // benchmark in this process.
    PlatformMgr::Instance().FlushSaveCache();
    PlayerData::ResetInstance();
    // With an error code a failed removal is ignored; the throwing overload could end the program
    // from inside a destructor.
    std::error_code ec;
    std::filesystem::remove_all(rt.options().dataDir, ec);
  }
  static engine::Options Opts() {
    engine::Options o;
    o.headless = true;
    o.assetsDir = WUXIA_SOURCE_DIR "/tests/fixtures/panels";
    // The process id keeps two runs at the same time from sharing, and then deleting, one folder.
    o.dataDir = (std::filesystem::temp_directory_path() / ("wuxia-bench-panels-" + std::to_string(::getpid()))).string();
    return o;
  }
};

// before is the counter's value once set-up is done. kAvgIterations divides the difference by the
// iterations: 5000 allocations over 1000 passes show as 5.
void Allocations(benchmark::State& state, long before) {
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(g_allocations.load() - before), benchmark::Counter::kAvgIterations);
}
}  // namespace

// The shipped chain's first mission kills the level-1 monster: the bar re-draws on every kill.
static void BM_EnemyDeadWithAKillMission(benchmark::State& state) {
  MainScreen screen;
  if (!screen.ok) return state.SkipWithError("the main screen did not start");
  EventManager& bus = EventManager::Instance();
  const long before = g_allocations.load();
  for (auto _ : state) bus.EventTrigger(CV_EventType::EnemyDead, "10010");
  Allocations(state, before);
}
BENCHMARK(BM_EnemyDeadWithAKillMission)->Unit(benchmark::kMicrosecond);

static void BM_CatchEnemyPop(benchmark::State& state) {
  MainScreen screen;
  if (!screen.ok) return state.SkipWithError("the main screen did not start");
  EventManager& bus = EventManager::Instance();
  const long before = g_allocations.load();
  // No frame is stepped between events, so work that waits for a frame is not in the figure.
  for (auto _ : state) bus.EventTrigger(CV_EventType::CatchEnemy, "10010");
  Allocations(state, before);
}
BENCHMARK(BM_CatchEnemyPop)->Unit(benchmark::kMicrosecond);

static void BM_MainScreenFrame(benchmark::State& state) {
  MainScreen screen;
  if (!screen.ok) return state.SkipWithError("the main screen did not start");
  const long before = g_allocations.load();
  for (auto _ : state) screen.rt.Step(1.0f / 60);
  Allocations(state, before);
}
BENCHMARK(BM_MainScreenFrame)->Unit(benchmark::kMicrosecond);
