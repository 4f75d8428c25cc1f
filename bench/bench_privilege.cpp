// The recharge panel and the privilege panel (the shipped templates, in the privilege test
// fixture's small main scene): a tab switch that builds the shipped ingot shop's eight goods in
// three groups, and the privilege panel's refresh of a level with eight privileges and five
// gifts (the fixture's level 6); each with the allocations of one operation.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include "AllocationCounter.h"
#include "BenchData.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "core/UIOpenPanelMgr.h"
#include "data/PlayerData.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/SceneManager.h"
#include "engine/host/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollRect.h"
#include "panels/privilege/UITeQuanPanel.h"
#include "panels/recharge/UIChongZhiPanel.h"

namespace {

constexpr float kFrame = 1.0f / 60;

struct Screen {
  engine::Runtime rt;
  bool ok = false;
  explicit Screen(bool shippedTables) : rt(Opts()) {
    engine::AssetStore::Current().AddRoot(WUXIA_ASSETS_DIR);
    bench_data::UseMemoryPlatform();
    bench_data::MemoryPlatform::stored.clear();
    if (shippedTables) {
      ok = bench_data::LoadShippedTables();
    } else {
      auto tables = ReadTableFolder(WUXIA_SOURCE_DIR "/tests/fixtures/data/tables");
      for (auto& [file, text] : ReadTableFolder(WUXIA_SOURCE_DIR "/tests/fixtures/panels/privilege/tables")) tables[file] = text;
      // The packages' items that the data fixture lacks, as the panel tests add them.
      auto currency = nlohmann::json::parse(tables["currency_cf.json"]);
      for (int id : {40201, 40401, 11110})
        currency["root"].push_back({{"id", id}, {"item_id", id}, {"name", "礼包物品"}, {"type", 2}, {"quality", 2}});
      tables["currency_cf.json"] = currency.dump();
      ok = bench_data::LoadTables(tables);
    }
    if (!ok) return;
    PlayerData::ResetAllInit();
    engine::Screen::SetSize(1080, 2400);
    engine::SceneManager::LoadSceneNow("AddressResources/Scenes/PrivilegeMain.scene");
    Frames(3);
  }
  ~Screen() {
    PlatformMgr::Instance().FlushSaveCache();
    PlayerData::ResetInstance();
    std::error_code ec;
    std::filesystem::remove_all(rt.options().dataDir, ec);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt.Step(kFrame);
  }
  template <typename T>
  T* Open(const char* name) {
    UIOpenPanelMgr* mgr = UIOpenPanelMgr::Instance();
    if (!mgr) return nullptr;
    mgr->OpenPanel(name, nullptr);
    Frames(20);
    engine::GameObject* panel = engine::GameObject::Find(std::string("Canvas/OpenPanelMgr/") + name);
    return panel ? panel->GetComponent<T>() : nullptr;
  }
  static engine::Options Opts() {
    engine::Options o;
    o.headless = true;
    o.assetsDir = WUXIA_SOURCE_DIR "/tests/fixtures/panels/privilege";
    o.dataDir = (std::filesystem::temp_directory_path() / ("wuxia-bench-privilege-" + std::to_string(::getpid()))).string();
    return o;
  }
};

void Allocations(benchmark::State& state, long before) {
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(g_allocations.load() - before), benchmark::Counter::kAvgIterations);
}
}  // namespace

// One click on the shop tab and the frames until its three groups stand (the old ones go at
// the end of the first frame).
static void BM_ShopTabSwitchBuildsEightGoods(benchmark::State& state) {
  Screen screen(true);
  auto* panel = screen.ok ? screen.Open<UIChongZhiPanel>("UIChongZhiPanel") : nullptr;
  if (!panel) return state.SkipWithError("the recharge panel did not open");
  const long before = g_allocations.load();
  for (auto _ : state) {
    panel->OnYuanBaoShopClick();
    int frames = 0;
    do {
      screen.rt.Step(kFrame);
    } while (panel->Loading() && ++frames < 10);
  }
  Allocations(state, before);
  if (panel->shopView->content->gameObject()->childCount() != 3) state.SkipWithError("the shop did not build three groups");
}
BENCHMARK(BM_ShopTabSwitchBuildsEightGoods)->Unit(benchmark::kMicrosecond);

static void BM_PrivilegeRefreshOfEightPrivilegesAndFiveGifts(benchmark::State& state) {
  Screen screen(false);
  auto* panel = screen.ok ? screen.Open<UITeQuanPanel>("UITeQuanPanel") : nullptr;
  if (!panel) return state.SkipWithError("the privilege panel did not open");
  panel->showLv = 6;
  panel->Refresh();  // the rows and cells are cloned once
  const long before = g_allocations.load();
  for (auto _ : state) panel->Refresh();
  Allocations(state, before);
}
BENCHMARK(BM_PrivilegeRefreshOfEightPrivilegesAndFiveGifts)->Unit(benchmark::kMicrosecond);
