// The storage tower's store panel over the shipped tables and templates (the tower fixture's
// scene): the list of a bag of 500 pieces with 12 of them stored (gathering, filtering, the
// quality sort and its first row), and one frame that builds one row from the row pool; each
// with the allocations of one operation.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include "AllocationCounter.h"
#include "BenchData.h"

#include <filesystem>

#include "config/HelperMgr.h"
#include "config/LingLongTaHelper.h"
#include "core/EntityPoolMgr.h"
#include "data/LingLongTa.h"
#include "data/PlayerData.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneManager.h"
#include "engine/host/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Screen.h"
#include "panels/tower/UILingLongSaveItem.h"
#include "panels/tower/UILingLongSaveItemPanel.h"

namespace {

struct StorePanel {
  engine::Runtime rt;
  UILingLongSaveItemPanel* panel = nullptr;
  bool ok = false;

  StorePanel() : rt(Opts()) {
    bench_data::UseMemoryPlatform();
    bench_data::MemoryPlatform::stored.clear();
    if (!bench_data::LoadShippedTables()) return;
    PlayerData::ResetAllInit();
    engine::Screen::SetSize(1080, 2400);
    engine::AssetStore::Current().AddRoot(WUXIA_SOURCE_DIR "/assets");
    engine::SceneManager::LoadSceneNow("AddressResources/Scenes/TowerMain.scene");
    for (int i = 0; i < 3; ++i) rt.Step(1.0f / 60);
    Fill();
    auto tmpl = engine::AssetStore::Current().LoadSync<engine::TemplateAsset>(
        "AddressResources/Prefabs/UI/Panel/UILingLongSaveItemPanel.prefab");
    engine::GameObject* canvas = engine::GameObject::Find("Canvas");
    if (!tmpl || !canvas) return;
    engine::GameObject* obj = engine::Instantiate(*tmpl, canvas);
    panel = obj ? obj->GetComponent<UILingLongSaveItemPanel>() : nullptr;
    if (!panel) return;
    panel->slotId = 101;
    rt.Step(1.0f / 60);
    ok = EntityPoolMgr::Instance.get() != nullptr;
  }
  ~StorePanel() {
    PlatformMgr::Instance().FlushSaveCache();
    PlayerData::ResetInstance();
    std::error_code ec;
    std::filesystem::remove_all(rt.options().dataDir, ec);
  }

  // 500 pieces of the shipped weapons, armour and materials; the first 12 go into the tower.
  static void Fill() {
    Currency& purse = PlayerData::GetCurrency();
    const int ids[] = {10000, 10001, 10002, 10010, 10011, 10012, 10020, 10021};
    LingLongTa& tower = PlayerData::GetDataForId<LingLongTa>(DataEnum::LingLongTa);
    const LingLongTaHelper& slots = HelperMgr::Get<LingLongTaHelper>();
    for (int i = 0; i < 500; ++i) {
      CurrencyItem rec;
      rec.configId = ids[i % 8];
      rec.cnt = 1;
      auto piece = purse.AddValue(rec, false);
      if (i < 12) {
        const int slot = slots.GetSlotId(i);
        tower.UnlockSlot(slot);
        tower.AddItemToSlot(slot, piece);
      }
    }
  }
  // The newest row of the list.
  engine::GameObject* Row() const {
    engine::GameObject* content = panel->itemView->content->gameObject();
    return content->childCount() ? content->GetChild(content->childCount() - 1) : nullptr;
  }
  static void ParkRow(engine::GameObject* row) {
    if (row) EntityPoolMgr::Instance->Push(UILingLongSaveItemPanel::kRowPool, row);
  }

  static engine::Options Opts() {
    engine::Options o;
    o.headless = true;
    o.assetsDir = WUXIA_SOURCE_DIR "/tests/fixtures/panels/tower";
    o.dataDir = (std::filesystem::temp_directory_path() / ("wuxia-bench-tower-" + std::to_string(::getpid()))).string();
    return o;
  }
};

void Allocations(benchmark::State& state, long before) {
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(g_allocations.load() - before), benchmark::Counter::kAvgIterations);
}
}  // namespace

// Every iteration builds its first row (from the pool once the first has been parked) and parks it.
static void BM_TowerListOf500With12Stored(benchmark::State& state) {
  StorePanel s;
  if (!s.ok) return state.SkipWithError("the store panel did not start");
  const long before = g_allocations.load();
  for (auto _ : state) {
    s.panel->GetItemToCreate();
    StorePanel::ParkRow(s.Row());
  }
  state.counters["listed"] = static_cast<double>(s.panel->loadList.size());
  Allocations(state, before);
}
BENCHMARK(BM_TowerListOf500With12Stored)->Unit(benchmark::kMicrosecond);

// A frame of the scene whose store panel builds its next row (at 60 frames a second, one row a
// frame) from the pool; the row is parked again after the frame. The list holds 500 rows, so
// every timed frame builds one.
static void BM_TowerFrameBuildingOneRow(benchmark::State& state) {
  StorePanel s;
  if (!s.ok) return state.SkipWithError("the store panel did not start");
  s.panel->GetItemToCreate();
  StorePanel::ParkRow(s.Row());
  const long before = g_allocations.load();
  for (auto _ : state) {
    s.rt.Step(1.0f / 60);
    StorePanel::ParkRow(s.Row());
  }
  state.counters["built"] = static_cast<double>(s.panel->LoadIndex());
  Allocations(state, before);
}
BENCHMARK(BM_TowerFrameBuildingOneRow)->Unit(benchmark::kMicrosecond)->Iterations(400);
