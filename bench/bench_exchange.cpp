// The scripture pavilion's page over the shipped tables and templates (the exchange fixture's
// scene): building its rows (time and allocations per row), and the redraw of every row that a
// purchase sets off through the rows' change-event listeners.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include "AllocationCounter.h"
#include "BenchData.h"

#include <filesystem>
#include <vector>

#include "config/CangJingGeHelper.h"
#include "config/HelperMgr.h"
#include "core/EventManager.h"
#include "data/PlayerData.h"
#include "data/ZJShiLian.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneManager.h"
#include "engine/host/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Screen.h"
#include "panels/exchange/UICangJingGeItem.h"
#include "panels/exchange/UIZJShiLian_CangJingGePanel.h"

namespace {

constexpr float kFrame = 1.0f / 60;

struct Pavilion {
  engine::Runtime rt;
  std::shared_ptr<engine::TemplateAsset> pageTemplate, rowTemplate;
  engine::GameObject* pages = nullptr;
  bool ok = false;

  Pavilion() : rt(Opts()) {
    bench_data::UseMemoryPlatform();
    bench_data::MemoryPlatform::stored.clear();
    if (!bench_data::LoadShippedTables()) return;
    PlayerData::ResetAllInit();
    engine::Screen::SetSize(1080, 2400);
    engine::AssetStore::Current().AddRoot(WUXIA_SOURCE_DIR "/assets");
    engine::SceneManager::LoadSceneNow("AddressResources/Scenes/ExchangeMain.scene");
    for (int i = 0; i < 3; ++i) rt.Step(kFrame);
    auto& store = engine::AssetStore::Current();
    pageTemplate = store.LoadSync<engine::TemplateAsset>("AddressResources/Prefabs/UI/Panel/UIZJShiLian_CangJingGePanel.prefab");
    rowTemplate = store.LoadSync<engine::TemplateAsset>("AddressResources/Prefabs/UI/Item/UICangJingGeItem.prefab");
    pages = engine::GameObject::Find("Canvas/Pages");
    ok = pageTemplate && rowTemplate && pages;
  }
  ~Pavilion() {
    PlatformMgr::Instance().FlushSaveCache();
    PlayerData::ResetInstance();
    std::error_code ec;
    std::filesystem::remove_all(rt.options().dataDir, ec);
  }
  // A page with every row of the table built.
  UIZJShiLian_CangJingGePanel* FullPage() {
    engine::GameObject* page = engine::Instantiate(*pageTemplate, pages);
    auto* panel = page ? page->GetComponent<UIZJShiLian_CangJingGePanel>() : nullptr;
    for (int i = 0; panel && i < panel->createLen + 3 && (i < 2 || panel->Creating()); ++i) rt.Step(kFrame);
    return panel;
  }
  static engine::Options Opts() {
    engine::Options o;
    o.headless = true;
    o.assetsDir = WUXIA_SOURCE_DIR "/tests/fixtures/panels/exchange";
    o.dataDir = (std::filesystem::temp_directory_path() / ("wuxia-bench-exchange-" + std::to_string(::getpid()))).string();
    return o;
  }
};

}  // namespace

// One row as the page builds it: the row template copied under the list and bound to its entry
// (item cell, price box, state). Every iteration builds the next row of the shipped table;
// the rows are cleared outside the timing once a table's worth has been built.
static void BM_ScripturePavilionRowBuild(benchmark::State& state) {
  Pavilion p;
  if (!p.ok) return state.SkipWithError("the pavilion did not start");
  const CangJingGeHelper& table = HelperMgr::Get<CangJingGeHelper>();
  const int len = table.GetLen();
  engine::GameObject* list = engine::GameObject::Create("List", p.pages);
  long allocs = 0;
  int index = 0;
  for (auto _ : state) {
    const long before = g_allocations.load();
    engine::GameObject* row = engine::Instantiate(*p.rowTemplate, list);
    row->GetComponent<UICangJingGeItem>()->Init(table.GetShopIdByIndex(index), nullptr);
    row->SetActive(true);
    allocs += g_allocations.load() - before;
    if (++index == len) {
      state.PauseTiming();
      for (int i = 0; i < list->childCount(); ++i) engine::GameObject::Destroy(list->GetChild(i));
      p.rt.Step(kFrame);
      index = 0;
      state.ResumeTiming();
    }
  }
  state.counters["rows"] = len;
  state.counters["allocs_per_row"] = benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ScripturePavilionRowBuild)->Unit(benchmark::kMicrosecond);

// After a purchase the pavilion raises its change event once, and every row of the page redraws
// through its template's listener. The first entry is bought once before timing, so one row
// shows the hand-back and the others their prices.
static void BM_ScripturePavilionRefreshAllRowsAfterAPurchase(benchmark::State& state) {
  Pavilion p;
  if (!p.ok) return state.SkipWithError("the pavilion did not start");
  UIZJShiLian_CangJingGePanel* page = p.FullPage();
  if (!page || page->Creating()) return state.SkipWithError("the page did not build its rows");
  p.rt.Step(kFrame);  // the rows' listeners start
  const CangJingGeHelper& table = HelperMgr::Get<CangJingGeHelper>();
  const int shopId = table.GetShopIdByIndex(0);
  PlayerData::GetCurrency().AddValue(table.GetResumeItemIdByShopId(shopId), table.GetPriceByShopId(shopId), false);
  if (!PlayerData::GetDataForId<ZJShiLian>(DataEnum::ZJShiLian).BuyShop(table.GetDuiHuanItemIdByShopId(shopId), shopId))
    return state.SkipWithError("the purchase was refused");
  const long before = g_allocations.load();
  for (auto _ : state) EventManager::Instance().EventTrigger(CV_EventType::CangJingItemStateChang);
  state.counters["rows"] = page->createLen;
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(g_allocations.load() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ScripturePavilionRefreshAllRowsAfterAPurchase)->Unit(benchmark::kMicrosecond);
