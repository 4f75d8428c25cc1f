#include <benchmark/benchmark.h>

#include "config/HelperMgr.h"
#include "engine/assets/AssetStore.h"

// Loading every table from the merged configuration asset the build made from assets/config,
// as start-up does: reading the asset, parsing it and filling the 61 readers.
static void BM_LoadMergedConfigAsset(benchmark::State& state) {
  engine::AssetStore store;
  store.AddRoot(WUXIA_GEN_ASSETS_DIR);
  auto text = store.LoadText(HelperMgr::kMergedAsset);
  if (!text) {
    state.SkipWithError("no merged configuration asset; build the project first");
    return;
  }
  for (auto _ : state) {
    HelperMgr::ResetInstance();
    bool done = false;
    HelperMgr::Instance().ConfigHelper([&done] { done = true; });
    benchmark::DoNotOptimize(done);
  }
  state.counters["asset_bytes"] = static_cast<double>(text->size());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text->size()));
}
BENCHMARK(BM_LoadMergedConfigAsset)->Unit(benchmark::kMillisecond);
