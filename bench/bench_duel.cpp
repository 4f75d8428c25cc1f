// The duel panel over the shipped tables on the duel fixture's battlefield: the opponent made
// from the hero's figures (power, art, weapon, win rate, then the critical chance and the attack
// speed), and one frame of a running fight with the bar redrawn and its marker tweened; each
// with the allocations of one operation.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include "AllocationCounter.h"
#include "BenchData.h"

#include <filesystem>

#include "core/UIOpenPanelMgr.h"
#include "data/PlayerData.h"
#include "data/SystemOpen.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/SceneManager.h"
#include "engine/host/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Screen.h"
#include "panels/duel/UIDuiJueFightPanel.h"

namespace {

struct DuelField {
  engine::Runtime rt;
  UIDuiJueFightPanel* panel = nullptr;
  explicit DuelField(bool fight) : rt(Opts()) {
    bench_data::UseMemoryPlatform();
    bench_data::MemoryPlatform::stored.clear();
    engine::AssetStore::Current().AddRoot(WUXIA_SOURCE_DIR "/tests/fixtures/fight");
    engine::AssetStore::Current().AddRoot(WUXIA_ASSETS_DIR);
    if (!bench_data::LoadShippedTables()) return;
    PlayerData::ResetAllInit();
    engine::Screen::SetSize(1080, 2400);
    engine::SceneManager::LoadSceneNow("AddressResources/Scenes/DuelMain.scene");
    Frames(40);
    UIOpenPanelMgr::Instance()->NoBlurOpenPanelCall(UIDuiJueFightPanel::kName, nullptr);
    Frames(5);
    engine::GameObject* o = engine::GameObject::Find("Canvas/OpenPanelMgr/UIDuiJueFightPanel");
    panel = o ? o->GetComponent<UIDuiJueFightPanel>() : nullptr;
    if (!panel || !fight) return;
    for (int i = 0; i < 60 * 10 && !panel->isStart; ++i) Frames(1);
    if (!panel->isStart) panel = nullptr;
  }
  ~DuelField() {
    PlatformMgr::Instance().FlushSaveCache();
    PlayerData::ResetInstance();
    std::error_code ec;
    std::filesystem::remove_all(rt.options().dataDir, ec);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt.Step(1.0f / 60);
  }
  static engine::Options Opts() {
    engine::Options o;
    o.headless = true;
    o.assetsDir = WUXIA_SOURCE_DIR "/tests/fixtures/panels/duel";
    o.dataDir = (std::filesystem::temp_directory_path() / ("wuxia-bench-duel-" + std::to_string(::getpid()))).string();
    return o;
  }
};

void Allocations(benchmark::State& state, long before) {
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(g_allocations.load() - before), benchmark::Counter::kAvgIterations);
}
}  // namespace

// The opponent of ShowMatchInfo and the two generators the fighters' set-up calls.
static void BM_DuelOpponent(benchmark::State& state) {
  DuelField field(false);
  if (!field.panel) return state.SkipWithError("the duel panel did not open");
  UIDuiJueFightPanel* p = field.panel;
  const long before = g_allocations.load();
  for (auto _ : state) {
    p->GenerateOpponent();
    p->ComputeEnemyCriticalRatio();
    p->ComputeEnemyAtkSpeed();
    benchmark::DoNotOptimize(p->enemyFrame);
  }
  Allocations(state, before);
}
BENCHMARK(BM_DuelOpponent)->Unit(benchmark::kMicrosecond);

// One frame of a running duel in which the bar is redrawn and its marker tweened.
static void BM_DuelFightFrame(benchmark::State& state) {
  DuelField field(true);
  if (!field.panel) return state.SkipWithError("the duel did not start");
  UIDuiJueFightPanel* p = field.panel;
  const long before = g_allocations.load();
  for (auto _ : state) {
    p->countTimer = 10;     // the fight never runs out
    p->refreshTimer = 1e-6f;  // the bar is redrawn in this frame
    field.rt.Step(1.0f / 60);
  }
  Allocations(state, before);
}
BENCHMARK(BM_DuelFightFrame)->Unit(benchmark::kMicrosecond);
