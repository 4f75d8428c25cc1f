// The rebirth summary and the hall's artifact page over the shipped tables and templates (the
// rebirth fixture's scene): the summary's Init with 500 currency records and 10 items kept in
// the storage tower, and the artifact page building its 20 rows; each with the allocations of
// one operation.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include "AllocationCounter.h"
#include "BenchData.h"

#include <filesystem>

#include "config/HelperMgr.h"
#include "config/LingLongTaHelper.h"
#include "config/ShenQiHelper.h"
#include "data/Currency.h"
#include "data/LingLongTa.h"
#include "data/PlayerData.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneManager.h"
#include "engine/host/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Screen.h"
#include "panels/rebirth/UIRestartRewardPanel.h"
#include "panels/rebirth/UIZhenWuDian_MiZangPanel.h"

namespace {

struct Scene {
  engine::Runtime rt;
  bool ok = false;

  Scene() : rt(Opts()) {
    bench_data::UseMemoryPlatform();
    bench_data::MemoryPlatform::stored.clear();
    if (!bench_data::LoadShippedTables()) return;
    PlayerData::ResetAllInit();
    engine::Screen::SetSize(1080, 2400);
    engine::AssetStore::Current().AddRoot(WUXIA_SOURCE_DIR "/assets");
    ok = engine::SceneManager::LoadSceneNow("AddressResources/Scenes/RebirthMain.scene");
    for (int i = 0; i < 3; ++i) rt.Step(1.0f / 60);
  }
  ~Scene() {
    PlatformMgr::Instance().FlushSaveCache();
    PlayerData::ResetInstance();
    std::error_code ec;
    std::filesystem::remove_all(rt.options().dataDir, ec);
  }
  // A template instantiated under the canvas, stepped once so that it has started.
  template <typename T>
  T* Place(const std::string& address) {
    auto tmpl = engine::AssetStore::Current().LoadSync<engine::TemplateAsset>(address);
    engine::GameObject* canvas = engine::GameObject::Find("Canvas");
    if (!tmpl || !canvas) return nullptr;
    engine::GameObject* obj = engine::Instantiate(*tmpl, canvas);
    rt.Step(1.0f / 60);
    return obj ? obj->GetComponent<T>() : nullptr;
  }
  static engine::Options Opts() {
    engine::Options o;
    o.headless = true;
    o.assetsDir = WUXIA_SOURCE_DIR "/tests/fixtures/panels/rebirth";
    o.dataDir = (std::filesystem::temp_directory_path() / ("wuxia-bench-rebirth-" + std::to_string(::getpid()))).string();
    return o;
  }
};

void Allocations(benchmark::State& state, long before) {
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(g_allocations.load() - before), benchmark::Counter::kAvgIterations);
}

// The shipped currencies with amounts, then item pieces up to 500 records; the first 10 pieces
// also kept in the tower.
void Fill() {
  Currency& purse = PlayerData::GetCurrency();
  for (int id = 1; id <= 17; ++id) purse.AddValue(static_cast<CurrencyEnum>(id), mpz_class(1000 + id), false);
  LingLongTa& tower = PlayerData::GetDataForId<LingLongTa>(DataEnum::LingLongTa);
  const LingLongTaHelper& slots = HelperMgr::Get<LingLongTaHelper>();
  const int ids[] = {10000, 10001, 10002, 11000, 20010, 20020};
  for (int i = 0; static_cast<int>(purse.GetAllItems().size()) < 500; ++i) {
    CurrencyItem rec;
    rec.configId = ids[i % 6];
    rec.cnt = 1;
    auto piece = purse.AddValue(rec, false);
    if (i < 10) {
      const int slot = slots.GetSlotId(i);
      tower.UnlockSlot(slot);
      tower.AddItemToSlot(slot, piece);
    }
  }
}
}  // namespace

// The first Init copies the template's cells up to one per listed record; the timed ones refill
// them, as every summary after the first fill does.
static void BM_RestartSummaryInitWith500RecordsAnd10Kept(benchmark::State& state) {
  Scene s;
  if (!s.ok) return state.SkipWithError("the scene did not load");
  Fill();
  auto* panel = s.Place<UIRestartRewardPanel>("AddressResources/Prefabs/UI/Panel/UIRestartRewardPanel.prefab");
  if (!panel) return state.SkipWithError("the summary did not start");
  const long before = g_allocations.load();
  for (auto _ : state) panel->Init();
  state.counters["cells"] = static_cast<double>(panel->rebackItems.size());
  Allocations(state, before);
}
BENCHMARK(BM_RestartSummaryInitWith500RecordsAnd10Kept)->Unit(benchmark::kMicrosecond);

// Every iteration builds the 20 rows of the shipped table; they are destroyed untimed.
static void BM_ArtifactPageBuilds20Rows(benchmark::State& state) {
  Scene s;
  if (!s.ok) return state.SkipWithError("the scene did not load");
  auto* page = s.Place<UIZhenWuDian_MiZangPanel>("AddressResources/Prefabs/UI/Panel/UIZhenWuDian_MiZangPanel.prefab");
  if (!page || !page->Root.IsLive()) return state.SkipWithError("the artifact page did not start");
  const int rows = HelperMgr::Get<ShenQiHelper>().GetLen();
  const long before = g_allocations.load();
  for (auto _ : state) {
    for (int i = 0; i < rows; ++i) page->CreateItem(i);
    state.PauseTiming();
    engine::GameObject* root = page->Root.get();
    for (int i = 0; i < root->childCount(); ++i) engine::GameObject::Destroy(root->GetChild(i));
    page->itemList.clear();
    s.rt.Step(1.0f / 60);
    state.ResumeTiming();
  }
  state.counters["rows"] = rows;
  Allocations(state, before);
}
BENCHMARK(BM_ArtifactPageBuilds20Rows)->Unit(benchmark::kMicrosecond);
