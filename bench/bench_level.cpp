// The level boss's display on the shipped main scene: one frame of the scene with the boss
// fight running and its countdown counting, and the countdown's own step (its text is
// rewritten only when the shown tenth changes); each with the allocations of one operation.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include "AllocationCounter.h"
#include "BenchData.h"

#include <filesystem>

#include "battle/FightMgr.h"
#include "core/CountingTimeBox.h"
#include "data/PlayerData.h"
#include "engine/assets/SceneManager.h"
#include "engine/host/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Screen.h"

namespace {

struct BossFight {
  engine::Runtime rt;
  CountingTimeBox* countdown = nullptr;
  BossFight() : rt(Opts()) {
    bench_data::UseMemoryPlatform();
    bench_data::MemoryPlatform::stored.clear();
    if (!bench_data::LoadShippedTables()) return;
    PlayerData::ResetAllInit();
    engine::Screen::SetSize(1080, 2400);
    engine::SceneManager::LoadSceneNow("AddressResources/Scenes/MainScene.scene");
    for (int i = 0; i < 120; ++i) rt.Step(1.0f / 60);
    FightMgr* fight = FightMgr::Instance.get();
    if (!fight) return;
    fight->StartBoss(50010);
    for (int i = 0; i < 60; ++i) rt.Step(1.0f / 60);
    engine::GameObject* box = engine::GameObject::Find("Canvas/RootPanel/FightUI/BossPanel/TimeBox");
    countdown = box ? box->GetComponent<CountingTimeBox>() : nullptr;
    if (countdown && !countdown->isStart) countdown = nullptr;
  }
  ~BossFight() {
    PlatformMgr::Instance().FlushSaveCache();
    PlayerData::ResetInstance();
    std::error_code ec;
    std::filesystem::remove_all(rt.options().dataDir, ec);
  }
  // Keeps the fight from timing out however long the benchmark runs.
  void KeepTime() {
    if (countdown->timer < 5) countdown->timer = 60;
  }
  static engine::Options Opts() {
    engine::Options o;
    o.headless = true;
    o.dataDir = (std::filesystem::temp_directory_path() / ("wuxia-bench-level-" + std::to_string(::getpid()))).string();
    return o;
  }
};

void Allocations(benchmark::State& state, long before) {
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(g_allocations.load() - before), benchmark::Counter::kAvgIterations);
}
}  // namespace

static void BM_BossFightFrame(benchmark::State& state) {
  BossFight f;
  if (!f.countdown) return state.SkipWithError("the boss fight did not start");
  const long before = g_allocations.load();
  for (auto _ : state) {
    f.KeepTime();
    f.rt.Step(1.0f / 60);
  }
  Allocations(state, before);
}
BENCHMARK(BM_BossFightFrame)->Unit(benchmark::kMicrosecond);

// The countdown alone, at the frame time of the last frame (1/60 s): a new tenth every six.
static void BM_BossCountdownStep(benchmark::State& state) {
  BossFight f;
  if (!f.countdown) return state.SkipWithError("the boss fight did not start");
  const long before = g_allocations.load();
  for (auto _ : state) {
    f.KeepTime();
    f.countdown->Update();
  }
  Allocations(state, before);
}
BENCHMARK(BM_BossCountdownStep)->Unit(benchmark::kMicrosecond);
