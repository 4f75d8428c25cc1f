// The bag page over the shipped tables and templates (the bag fixture's scene): opening "all"
// with 300 pieces (the time to the first cell, from a warm pool), one frame of the builder,
// the frames to fill the list and how many cells a refill takes from the pool, and the details
// of a strengthened red weapon; each with the allocations of one operation.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include "AllocationCounter.h"
#include "BenchData.h"

#include <filesystem>

#include "core/EntityPoolMgr.h"
#include "core/GlobalFunc.h"
#include "data/Equipment.h"
#include "data/PlayerData.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/SceneManager.h"
#include "engine/host/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Screen.h"
#include "panels/bag/UIBagItem.h"
#include "panels/bag/UIBagPanel.h"

namespace {

constexpr float kFrame = 1.0f / 60;

struct BagPage {
  engine::Runtime rt;
  UIBagPanel* page = nullptr;
  int redWeapon = 0;
  bool ok = false;

  BagPage() : rt(Opts()) {
    bench_data::UseMemoryPlatform();
    bench_data::MemoryPlatform::stored.clear();
    if (!bench_data::LoadShippedTables()) return;
    PlayerData::ResetAllInit();
    engine::Screen::SetSize(1080, 2400);
    engine::AssetStore::Current().AddRoot(WUXIA_SOURCE_DIR "/assets");
    engine::SceneManager::LoadSceneNow("AddressResources/Scenes/BagMain.scene");
    for (int i = 0; i < 3; ++i) rt.Step(kFrame);
    Fill();
    engine::GameObject* top = engine::GameObject::Find("Canvas/RootPanel/MainPanel/TopLayer");
    GlobalFunc::ShowUIPanelToParent("UIBagPanel", top, [](engine::GameObject*) {});
    for (int i = 0; i < 3; ++i) rt.Step(kFrame);
    engine::GameObject* g = engine::GameObject::Find("Canvas/RootPanel/MainPanel/TopLayer/UIBagPanel");
    page = g ? g->GetComponent<UIBagPanel>() : nullptr;
    ok = page && EntityPoolMgr::Instance.get() != nullptr;
    if (ok) FillList();
  }
  ~BagPage() {
    PlatformMgr::Instance().FlushSaveCache();
    PlayerData::ResetInstance();
    std::error_code ec;
    std::filesystem::remove_all(rt.options().dataDir, ec);
  }

  // 300 pieces of the shipped weapons, armour, materials and manuals; the last a red sword
  // with 12 stars.
  void Fill() {
    Currency& purse = PlayerData::GetCurrency();
    const int ids[] = {10000, 10010, 10020, 11000, 20010, 20020, 30010, 30011};
    for (int i = 0; i < 299; ++i) purse.AddValue(ids[i % 8], 1, false);
    redWeapon = purse.AddValue(10100, 1, false);
    Equipment& worn = PlayerData::GetDataForId<Equipment>(DataEnum::Equipment);
    auto rec = std::make_shared<EquipItemData>();
    rec->itemIndex = redWeapon;
    rec->strongerXing = 12;
    worn._Data.equipItems.push_back(rec);
    worn.equipItemDic[redWeapon] = rec;
  }
  // Steps until the builder is idle; the frames it took.
  int FillList() {
    page->OnTapClick();
    int frames = 0;
    while (page->loader().Building() && frames < 10000) {
      rt.Step(kFrame);
      ++frames;
    }
    return frames;
  }

  static engine::Options Opts() {
    engine::Options o;
    o.headless = true;
    o.assetsDir = WUXIA_SOURCE_DIR "/tests/fixtures/panels/bag";
    o.dataDir = (std::filesystem::temp_directory_path() / ("wuxia-bench-bag-" + std::to_string(::getpid()))).string();
    return o;
  }
};

void Allocations(benchmark::State& state, long before) {
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(g_allocations.load() - before), benchmark::Counter::kAvgIterations);
}

size_t Parked() {
  auto it = EntityPoolMgr::Instance->allPool.find(UIBagPanel::kCellPool);
  return it == EntityPoolMgr::Instance->allPool.end() ? 0 : it->second.list.size();
}
}  // namespace

// Opening "all": the list of 300 records, the cells parked, the first cell made (from the warm
// pool) and selected with its details.
static void BM_BagOpenAllTo300FirstCell(benchmark::State& state) {
  BagPage b;
  if (!b.ok) return state.SkipWithError("the bag page did not start");
  const long before = g_allocations.load();
  for (auto _ : state) b.page->OnTapClick();
  state.counters["listed"] = static_cast<double>(b.page->itemNum);
  Allocations(state, before);
}
BENCHMARK(BM_BagOpenAllTo300FirstCell)->Unit(benchmark::kMicrosecond);

// One frame of the scene in which the builder makes its next cell from the pool; the list is
// restarted (untimed) when it is full. Also: the frames to fill 300 cells and the cells a
// refill had to make because the pool had none.
static void BM_BagBuilderFrame(benchmark::State& state) {
  BagPage b;
  if (!b.ok) return state.SkipWithError("the bag page did not start");
  // The refill parks the 300 cells and takes every one back: none is made anew.
  const size_t cellsBefore = b.page->bagItems.size() + Parked();
  const int frames = b.FillList();
  const size_t cellsAfter = b.page->bagItems.size() + Parked();
  b.page->OnTapClick();
  const long before = g_allocations.load();
  for (auto _ : state) {
    if (!b.page->loader().Building()) {
      state.PauseTiming();
      b.page->OnTapClick();
      state.ResumeTiming();
    }
    b.rt.Step(kFrame);
  }
  Allocations(state, before);
  state.counters["framesToFill"] = frames;
  state.counters["cells"] = static_cast<double>(b.page->bagItems.size());
  state.counters["newCellsOnRefill"] = static_cast<double>(cellsAfter) - static_cast<double>(cellsBefore);
}
BENCHMARK(BM_BagBuilderFrame)->Unit(benchmark::kMicrosecond);

// The details of a red sword with 12 stars: star bar, chance, cost, the tinted effect and the pulse.
static void BM_BagRefreshSeletInfoRedWeapon(benchmark::State& state) {
  BagPage b;
  if (!b.ok) return state.SkipWithError("the bag page did not start");
  UIBagItem* red = b.page->bagItems.empty() ? nullptr : b.page->bagItems.front().get();
  if (!red || red->Index != b.redWeapon) return state.SkipWithError("the red sword is not the first cell");
  b.page->Select(red);
  const long before = g_allocations.load();
  for (auto _ : state) b.page->RefreshSeletInfo();
  Allocations(state, before);
}
BENCHMARK(BM_BagRefreshSeletInfoRedWeapon)->Unit(benchmark::kMicrosecond);
