// The shop page over the shipped tables and templates (in the shop fixture's scene): opening
// the page at the last shop level with four goods locked, one frame of the open page with the
// recovery and the advert countdowns running, and the pre-order search of a 20-character
// input over the shipped pool; each with the allocations of one operation.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include "AllocationCounter.h"
#include "BenchData.h"

#include <filesystem>

#include "config/HelperMgr.h"
#include "config/ShopLvHelper.h"
#include "data/PlayerData.h"
#include "data/Shop.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneManager.h"
#include "engine/host/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Screen.h"
#include "panels/shop/UIShopPanel.h"

namespace {

constexpr const char* kPage = "AddressResources/Prefabs/UI/Panel/UIShopPanel.prefab";
constexpr const char* kTopLayer = "Canvas/RootPanel/MainPanel/TopLayer";

struct ShopScene {
  engine::Runtime rt;
  std::shared_ptr<engine::TemplateAsset> page;
  bool ok = false;

  ShopScene() : rt(Opts()) {
    bench_data::UseMemoryPlatform();
    bench_data::MemoryPlatform::stored.clear();
    if (!bench_data::LoadShippedTables()) return;
    PlayerData::ResetAllInit();
    engine::Screen::SetSize(1080, 2400);
    engine::AssetStore::Current().AddRoot(WUXIA_SOURCE_DIR "/assets");
    engine::SceneManager::LoadSceneNow("AddressResources/Scenes/ShopMain.scene");
    for (int i = 0; i < 3; ++i) rt.Step(1.0f / 60);
    page = engine::AssetStore::Current().LoadSync<engine::TemplateAsset>(kPage);
    ok = page && engine::GameObject::Find(kTopLayer);
  }
  ~ShopScene() {
    PlatformMgr::Instance().FlushSaveCache();
    PlayerData::ResetInstance();
    std::error_code ec;
    std::filesystem::remove_all(rt.options().dataDir, ec);
  }

  static Shop& shop() { return PlayerData::GetDataForId<Shop>(DataEnum::Shop); }

  // The last shop level's offer with its first four goods locked.
  static void TopLevelWithFourLocks() {
    Shop& s = shop();
    s._Data.shopLv = static_cast<int32_t>(HelperMgr::Get<ShopLvHelper>().RowCount()) - 1;
    s.RefreshItems();
    s._Data.lockShopIndex.clear();
    for (size_t i = 0; i < 4 && i < s._Data.shopItems.size(); ++i) {
      s._Data.shopItems[i]->isLock = true;
      s._Data.lockShopIndex.push_back(s._Data.shopItems[i]->index);
    }
  }

  engine::GameObject* Open() { return engine::Instantiate(*page, engine::GameObject::Find(kTopLayer)); }

  static engine::Options Opts() {
    engine::Options o;
    o.headless = true;
    o.assetsDir = WUXIA_SOURCE_DIR "/tests/fixtures/panels/shop";
    o.dataDir = (std::filesystem::temp_directory_path() / ("wuxia-bench-shop-" + std::to_string(::getpid()))).string();
    return o;
  }
};

void Allocations(benchmark::State& state, long before) {
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(g_allocations.load() - before), benchmark::Counter::kAvgIterations);
}
}  // namespace

// Every iteration makes the page and runs its first frame (the start: the guest check, the
// first row and every text), then destroys it; the rows go back to the pool in between.
static void BM_ShopOpenPageAtTheTopLevelWithFourLocks(benchmark::State& state) {
  ShopScene s;
  if (!s.ok) return state.SkipWithError("the shop scene did not start");
  ShopScene::TopLevelWithFourLocks();
  const long before = g_allocations.load();
  for (auto _ : state) {
    engine::GameObject* page = s.Open();
    s.rt.Step(1.0f / 60);
    if (auto* panel = page->GetComponent<UIShopPanel>()) panel->Clear();
    engine::GameObject::Destroy(page);
    s.rt.Step(1.0f / 60);
  }
  state.counters["goods"] = static_cast<double>(ShopScene::shop().GetShopItems().size());
  Allocations(state, before);
}
BENCHMARK(BM_ShopOpenPageAtTheTopLevelWithFourLocks)->Unit(benchmark::kMicrosecond);

// A frame of the open page, every row built, with the recovery countdown and the advert
// cooldown both running (the texts change once a second).
static void BM_ShopPageFrameWithBothCountdowns(benchmark::State& state) {
  ShopScene s;
  if (!s.ok) return state.SkipWithError("the shop scene did not start");
  ShopScene::TopLevelWithFourLocks();
  Shop& shop = ShopScene::shop();
  shop._Data.releaseRefreshCnt = 0;
  shop.recoverTimer = 1000000;
  shop.adsCd = 1000000;
  engine::GameObject* page = s.Open();
  for (int i = 0; i < 30; ++i) s.rt.Step(1.0f / 60);
  auto* panel = page->GetComponent<UIShopPanel>();
  if (!panel || panel->Building()) return state.SkipWithError("the page did not build its rows");
  const long before = g_allocations.load();
  for (auto _ : state) s.rt.Step(1.0f / 60);
  state.counters["rows"] = static_cast<double>(panel->LoadIndex());
  Allocations(state, before);
}
BENCHMARK(BM_ShopPageFrameWithBothCountdowns)->Unit(benchmark::kMicrosecond);

// The fuzzy search of the pre-order panel with a 20-character input (the input's limit) over
// the shipped pool's searchable names.
static void BM_ShopSearchOfTwentyCharacters(benchmark::State& state) {
  ShopScene s;
  if (!s.ok) return state.SkipWithError("the shop scene did not start");
  const std::string input = "青竹剑法铁剑白蜡杆枪柴刀刀法草上飞吐纳术";  // 20 characters
  const Shop& shop = ShopScene::shop();
  size_t found = 0;
  const long before = g_allocations.load();
  for (auto _ : state) {
    std::vector<int> ids = shop.Search(input, 0.7f, 0.3f, 0.5f);
    found = ids.size();
    benchmark::DoNotOptimize(ids);
  }
  state.counters["found"] = static_cast<double>(found);
  Allocations(state, before);
}
BENCHMARK(BM_ShopSearchOfTwentyCharacters)->Unit(benchmark::kMicrosecond);
