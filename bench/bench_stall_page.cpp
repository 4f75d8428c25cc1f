// One game second of the market page with its three stalls open: the module's payment (which
// raises the event the rows pop their income on) and the sixty frames of the second, with
// the three pop-ups rising and fading; with the allocations of one second. The shipped tables
// and page, in the market test scene.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include "AllocationCounter.h"
#include "BenchData.h"

#include <filesystem>

#include "core/PlatformMgr.h"
#include "data/Fangshi.h"
#include "data/PlayerData.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/SceneManager.h"
#include "engine/host/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Screen.h"
#include "panels/stall/UIFangshiItem.h"

namespace {

// The in-memory platform with a game clock the benchmark moves on.
class ClockPlatform : public bench_data::MemoryPlatform {
 public:
  static inline DateTime now{2024, 3, 7, 21, 5, 1};
  DateTime GetCurNowTime() override { return now; }
};

struct PageScene {
  engine::Runtime rt;
  int rows = 0;

  PageScene() : rt(Opts()) {
    PlatformMgr::SetPlatformFactory([] { return std::make_unique<ClockPlatform>(); });
    PlatformMgr::ResetInstance();
    ClockPlatform::stored.clear();
    if (!bench_data::LoadShippedTables()) return;
    ClockPlatform::stored["Fangshi"] = R"({"data":[{"id":1,"lv":2},{"id":2,"lv":2},{"id":3,"lv":2}],"get_time":0})";
    ClockPlatform::stored["SystemOpen"] =
        R"({"data":[false,false,false,false,true,true,true,true,false,false,false,false,false,false]})";
    PlayerData::ResetAllInit().CtorLastCheck();
    engine::Screen::SetSize(1080, 2400);
    engine::AssetStore::Current().AddRoot(WUXIA_SOURCE_DIR "/assets");
    engine::SceneManager::LoadSceneNow("AddressResources/Scenes/StallMain.scene");
    for (int i = 0; i < 3; ++i) rt.Step(1.0f / 60);
    for (int id = 1; id <= 3; ++id) {
      engine::GameObject* g =
          engine::GameObject::Find("Canvas/TopLayer/UIFangShiPanel/Fangshi" + std::to_string(id));
      if (g && g->GetComponent<UIFangshiItem>() && g->GetComponent<UIFangshiItem>()->isUnlock) ++rows;
    }
  }
  ~PageScene() {
    PlatformMgr::Instance().FlushSaveCache();
    PlayerData::ResetInstance();
    std::error_code ec;
    std::filesystem::remove_all(rt.options().dataDir, ec);
  }
  static engine::Options Opts() {
    engine::Options o;
    o.headless = true;
    o.assetsDir = WUXIA_SOURCE_DIR "/tests/fixtures/panels/stall";
    o.dataDir = (std::filesystem::temp_directory_path() / ("wuxia-bench-stalls-" + std::to_string(::getpid()))).string();
    return o;
  }
};
}  // namespace

static void BM_StallPageGameSecondOfThreeOpenStalls(benchmark::State& state) {
  PageScene s;
  if (s.rows != 3) return state.SkipWithError("the three stalls did not open on the page");
  Fangshi& stalls = PlayerData::GetDataForId<Fangshi>(DataEnum::Fangshi);
  const long before = g_allocations.load();
  for (auto _ : state) {
    ClockPlatform::now = ClockPlatform::now.AddSeconds(1);
    stalls.GetAwardFromTime();
    for (int f = 0; f < 60; ++f) s.rt.Step(1.0f / 60);
    PlatformMgr::Instance().FlushSaveCache();
  }
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(g_allocations.load() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StallPageGameSecondOfThreeOpenStalls)->Unit(benchmark::kMicrosecond)->Iterations(200);
