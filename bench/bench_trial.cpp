// The trial bosses' screens over the shipped tables (the trial fixture's scene): one frame of
// the main screen while the trial button counts down to the next boss, and one redraw of the
// boss page; each with the allocations of one operation.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include "AllocationCounter.h"
#include "BenchData.h"

#include <filesystem>

#include "core/UIOpenPanelMgr.h"
#include "data/PlayerData.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/SceneManager.h"
#include "engine/host/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Screen.h"
#include "panels/trial/UIZJShiLian_InfoPanel.h"
#include "panels/trial/ZJShiLianBtn.h"

namespace {

constexpr const char* kButton = "Canvas/RootPanel/MainPanel/R/ZJShiLianBtn";
constexpr const char* kPage = "Canvas/OpenPanelMgr/UIZJShiLianPanel/Root/Pages/UIZJShiLian_InfoPanel";

struct TrialScreen {
  engine::Runtime rt;
  bool ok = false;
  // `day` 0 = Monday 2024-01-01, at noon.
  explicit TrialScreen(int day) : rt(Opts()) {
    engine::AssetStore::Current().AddRoot(WUXIA_SOURCE_DIR "/tests/fixtures/fight");
    engine::AssetStore::Current().AddRoot(WUXIA_ASSETS_DIR);
    bench_data::UseMemoryPlatform();
    auto& s = bench_data::MemoryPlatform::stored;
    s.clear();
    s["Guid"] = R"({"id":1,"isNew":false})";
    s["SystemOpen"] = R"({"data":[false,false,false,false,false,false,false,false,false,false,false,true,false,false]})";
    s["ZhenWuDian"] = R"({"gameTime":0,"fastPassTime":9223372036854775807,"maxPower":0,"passLvCnt":1,)"
                      R"("isCheckTime":false,"extraTime":0,"restartState":false,"shenQiList":[]})";
    if (!bench_data::LoadShippedTables()) return;
    PlatformMgr::Instance().clockOverride = [day] { return DateTime(2024, 1, 1 + day, 12, 0, 0); };
    PlayerData::ResetAllInit();
    engine::Screen::SetSize(1080, 2400);
    engine::SceneManager::LoadSceneNow("AddressResources/Scenes/TrialMain.scene");
    for (int i = 0; i < 40; ++i) rt.Step(1.0f / 60);
    ok = engine::GameObject::Find(kButton) != nullptr;
  }
  ~TrialScreen() {
    PlatformMgr::Instance().clockOverride = nullptr;
    PlatformMgr::Instance().FlushSaveCache();
    PlayerData::ResetInstance();
    std::error_code ec;
    std::filesystem::remove_all(rt.options().dataDir, ec);
  }
  static engine::Options Opts() {
    engine::Options o;
    o.headless = true;
    o.assetsDir = WUXIA_SOURCE_DIR "/tests/fixtures/panels/trial";
    o.dataDir = (std::filesystem::temp_directory_path() / ("wuxia-bench-trial-" + std::to_string(::getpid()))).string();
    return o;
  }
};

void Allocations(benchmark::State& state, long before) {
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(g_allocations.load() - before), benchmark::Counter::kAvgIterations);
}
}  // namespace

// Tuesday: no boss today, the button counts down to Wednesday's; most frames leave its text
// as it is.
static void BM_MainScreenFrameWhileTheTrialButtonCountsDown(benchmark::State& state) {
  TrialScreen screen(1);
  if (!screen.ok) return state.SkipWithError("the main screen did not start");
  const long before = g_allocations.load();
  for (auto _ : state) screen.rt.Step(1.0f / 60);
  Allocations(state, before);
}
BENCHMARK(BM_MainScreenFrameWhileTheTrialButtonCountsDown)->Unit(benchmark::kMicrosecond);

// The boss page of Monday's boss: status, countdown, buttons, bonus and reward icon.
static void BM_BossPageRefresh(benchmark::State& state) {
  TrialScreen screen(0);
  if (!screen.ok) return state.SkipWithError("the main screen did not start");
  UIOpenPanelMgr::Instance()->OpenPanel("UIZJShiLianPanel", nullptr);
  for (int i = 0; i < 30 && !engine::GameObject::Find(kPage); ++i) screen.rt.Step(1.0f / 60);
  screen.rt.Step(1.0f / 60);
  engine::GameObject* page = engine::GameObject::Find(kPage);
  auto* info = page ? page->GetComponent<UIZJShiLian_InfoPanel>() : nullptr;
  if (!info) return state.SkipWithError("the boss page did not open");
  const long before = g_allocations.load();
  for (auto _ : state) info->Refresh();
  Allocations(state, before);
}
BENCHMARK(BM_BossPageRefresh)->Unit(benchmark::kMicrosecond);
