/*
 * Measures how long the configuration tables take to load, once from the built asset through the
 * asset store and once from a large text generated in memory. Both benchmarks drop the HelperMgr
 * instance at the start of every iteration, so each pass fills a new one. The generated text takes
 * its tables and columns from the readers' own schemas, and it is built before timing starts.
 */
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "config/HelperMgr.h"
#include "engine/assets/AssetStore.h"
#include "engine/scene/World.h"

// Loading every table from the merged configuration asset the build made from assets/config,
// as start-up does: reading the asset, parsing it and filling the 61 readers.
static void BM_LoadMergedConfigAsset(benchmark::State& state) {
  engine::World world;
  engine::CurrentScope<engine::World> currentWorld(world);
  engine::AssetStore store(world);
  engine::CurrentScope<engine::AssetStore> currentStore(store);
  store.AddRoot(WUXIA_GEN_ASSETS_DIR);
  // This untimed load only proves that the asset exists and gives its size for the counters; the
  // loop goes through ConfigHelper instead.
  auto text = store.LoadText(HelperMgr::kMergedAsset);
  if (!text) {
    state.SkipWithError("no merged configuration asset; build the project first");
    return;
  }
  for (auto _ : state) {
    HelperMgr::ResetInstance();
    bool done = false;
    // The callback refers to a variable of this iteration, so it must have run before the
    // iteration ends.
    HelperMgr::Instance().ConfigHelper([&done] { done = true; });
    benchmark::DoNotOptimize(done);
  }
  state.counters["asset_bytes"] = static_cast<double>(text->size());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text->size()));
}
BENCHMARK(BM_LoadMergedConfigAsset)->Unit(benchmark::kMillisecond);

namespace {
// A merged asset the size of a full game's: every column of every table filled, a few
// hundred rows per table and thousands of texts.
std::string SyntheticMergedAsset() {
  nlohmann::json merged = nlohmann::json::object();
  for (auto& r : HelperMgr::CreateReaders()) {
    const TableSchema* schema = r.reader->Schema();
    if (!schema) continue;
    std::string key = r.reader->GetJsonPath();
    // The exact path is tested first because it also matches the "Config/lang" prefix, which would
    // give it 1000 rows instead of 6000.
    int rows = key == "Config/lang1_cf.json" ? 6000 : key.rfind("Config/lang", 0) == 0 ? 1000 : 300;
    nlohmann::json root = nlohmann::json::array();
    for (int i = 0; i < rows; ++i) {
      nlohmann::json row = nlohmann::json::object();
      for (auto& c : schema->columns) {
        switch (c.kind) {
          case ColumnKind::Text: row[c.name] = c.name + "_" + std::to_string(i) + "_文本"; break;
          case ColumnKind::Bool: row[c.name] = i % 2 == 0; break;
          case ColumnKind::Float:
          case ColumnKind::Double: row[c.name] = i * 0.25; break;
          // Starting at 1000000000000 puts the values beyond 32 bits, so these columns carry true
          // 64-bit numbers.
          case ColumnKind::Int64: row[c.name] = int64_t{1000000000000} + i; break;
          default: row[c.name] = i + 1; break;
        }
      }
      root.push_back(std::move(row));
    }
    // Each table is stored as a string of JSON inside the outer object, so its quotes are escaped
    // when the whole is dumped.
    merged[key] = nlohmann::json{{"root", std::move(root)}}.dump();
  }
  return merged.dump();
}
}  // namespace

static void BM_LoadFullSizeConfigAsset(benchmark::State& state) {
  std::string text = SyntheticMergedAsset();
  for (auto _ : state) {
    HelperMgr::ResetInstance();
    bool done = false;
    HelperMgr::Instance().ConfigHelperFromText(text, [&done] { done = true; });
    benchmark::DoNotOptimize(done);
  }
  state.counters["asset_bytes"] = static_cast<double>(text.size());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_LoadFullSizeConfigAsset)->Unit(benchmark::kMillisecond);
