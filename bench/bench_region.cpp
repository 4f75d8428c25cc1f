// The regional list over the shipped region table (34 regions): the order of a download of
// 34 entries in a shuffled order, and building the 34 rows it lists, each row filled from
// its downloaded entry.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include "AllocationCounter.h"
#include "BenchData.h"

#include <algorithm>
#include <filesystem>
#include <random>

#include "config/DiQuHelper.h"
#include "config/HelperMgr.h"
#include "data/PlayerData.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneManager.h"
#include "engine/host/Runtime.h"
#include "engine/ui/Screen.h"
#include "panels/region/RegionOrder.h"
#include "panels/region/UIShiLiItem.h"

namespace {

// Builds the input for both benchmarks: one downloaded entry per region of the table, plus the
// template and parent for the rows. download and entries are filled together, so the same index
// means the same region in both; the row benchmark relies on this when it follows a place back to
// its source.
struct RegionScreen {
  engine::Runtime rt;
  engine::GameObject* parent = nullptr;
  std::shared_ptr<engine::TemplateAsset> rowTemplate;
  std::vector<ShiLiRankItemData> download;
  std::vector<RegionEntry> entries;
  // Stays 0 when the tables fail to load, which makes ok() false.
  int regions = 0;

  RegionScreen() : rt(Opts()) {
    engine::AssetStore::Current().AddRoot(WUXIA_ASSETS_DIR);
    bench_data::UseMemoryPlatform();
    bench_data::MemoryPlatform::stored.clear();
    if (!bench_data::LoadShippedTables()) return;
    PlayerData::ResetAllInit();
    engine::Screen::SetSize(1080, 2400);
    engine::SceneManager::LoadSceneNow("AddressResources/Scenes/TourneyMain.scene");
    for (int i = 0; i < 3; ++i) rt.Step(1.0f / 60);
    const DiQuHelper& table = HelperMgr::Get<DiQuHelper>();
    regions = table.GetLen();
    std::vector<int> ids;
    for (int id = 1; id <= regions; ++id) ids.push_back(id);
    // The fixed seed gives the same order on every run with the same standard library, so timings
    // can be compared.
    std::shuffle(ids.begin(), ids.end(), std::mt19937(42));
    int64_t score = 100000;
    for (int id : ids) {
      ShiLiRankItemData d;
      // Ids start at 1 and rows at 0, so id 1 reads root[0] and id 34 reads root[33].
      d.province = table.config.root[static_cast<size_t>(id - 1)].name;
      // The subtraction happens before the store: the first entry gets 99003, the second 98006 and
      // the 34th 66102. No two scores are equal, and they fall in download order; only the region
      // ids are shuffled.
      d.score = score -= 997;
      download.push_back(d);
      // The id is looked up again from the province name, since a downloaded entry carries the
      // name and not the id.
      entries.push_back({table.GetIdByProvince(d.province), d.score});
    }
    rowTemplate = engine::AssetStore::Current().LoadSync<engine::TemplateAsset>(
        "AddressResources/Prefabs/UI/Rank/UIShiLiItem.prefab");
    parent = engine::GameObject::Find("Canvas");
  }
  ~RegionScreen() {
    PlayerData::ResetInstance();
    std::error_code ec;
    std::filesystem::remove_all(rt.options().dataDir, ec);
  }
  // Exactly 34 is required because the per-row figure below divides by that number; a table of
  // another length skips the benchmarks.
  bool ok() const { return parent && rowTemplate && regions == 34; }
  static engine::Options Opts() {
    engine::Options o;
    o.headless = true;
    o.assetsDir = WUXIA_SOURCE_DIR "/tests/fixtures/panels/tourney";
    o.dataDir = (std::filesystem::temp_directory_path() / ("wuxia-bench-region-" + std::to_string(::getpid()))).string();
    return o;
  }
};

}  // namespace

// The places of 34 downloaded regions in a shuffled order.
static void BM_OrderThirtyFourShuffledRegions(benchmark::State& state) {
  RegionScreen screen;
  if (!screen.ok()) return state.SkipWithError("the shipped region table did not load");
  for (auto _ : state) {
    // The result is created inside the loop, so building and freeing it is part of the time.
    RegionOrderResult r = region_order::Order(screen.entries, screen.regions);
    // Without this use the compiler could drop a result that nobody reads.
    benchmark::DoNotOptimize(r.places.data());
  }
}
BENCHMARK(BM_OrderThirtyFourShuffledRegions);

// The 34 rows of that order built and filled, then destroyed at the end of a frame (not timed).
static void BM_BuildThirtyFourRegionRows(benchmark::State& state) {
  RegionScreen screen;
  if (!screen.ok()) return state.SkipWithError("the shipped region table did not load");
  // Ordered once before the loop, so only the building of rows is measured.
  const RegionOrderResult order = region_order::Order(screen.entries, screen.regions);
  long allocs = 0;
  for (auto _ : state) {
    const long before = g_allocations.load();
    // Starts again at 1 in every pass; the increment below numbers the rows 1 to n in the order of
    // places.
    int place = 1;
    for (const RegionPlace& p : order.places) {
      engine::GameObject* row = engine::Instantiate(*screen.rowTemplate, screen.parent);
      // source is an index into download, not a region id, so it is used without subtracting 1.
      row->GetComponent<UIShiLiItem>()->Init(place++, screen.download[static_cast<size_t>(p.source)]);
      row->SetActive(true);
    }
    allocs += g_allocations.load() - before;
    state.PauseTiming();
    // The parent is the canvas itself, not a list of its own, so only children with the row
    // component are destroyed. Counting down keeps the indices valid as rows go.
    for (int i = screen.parent->childCount() - 1; i >= 0; --i)
      if (screen.parent->GetChild(i)->GetComponent<UIShiLiItem>()) engine::GameObject::Destroy(screen.parent->GetChild(i));
    screen.rt.Step(1.0f / 60);
    state.ResumeTiming();
  }
  // allocs covers all passes: 6800 allocations in 2 passes give 200 after the division by 34, and
  // 100 per row after the average.
  state.counters["allocsPerRow"] = benchmark::Counter(static_cast<double>(allocs) / 34, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BuildThirtyFourRegionRows)->Unit(benchmark::kMicrosecond);
