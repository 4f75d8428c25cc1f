// The rankings of the channel layer: a 100-row world answer read into the board the ranking
// modules keep, and the first build of the local preset board over the shipped table.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "BenchData.h"
#include "channel/ChannelTable.h"
#include "channel/Chuanshanjia.h"
#include "engine/host/Options.h"
#include "engine/host/Runtime.h"

namespace {

std::string WorldAnswer(int rows) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (int i = 1; i <= rows; ++i)
    list.push_back({{"rank", i},
                    {"score", 100000 - i},
                    {"info", {{"name", "侠客" + std::to_string(i)}, {"avatar", ""}, {"userId", "u" + std::to_string(i)}}}});
  nlohmann::ordered_json j{{"code", 0}, {"data", {{"list", list}, {"me", list[0]}}}};
  return j.dump();
}

void BM_ReadWorldAnswerOf100RowsIntoRankData(benchmark::State& state) {
  const std::string text = WorldAnswer(100);
  for (auto _ : state) {
    auto result = corvane::Chuanshanjia::ReadRankResult(text, nullptr);
    benchmark::DoNotOptimize(result);
  }
  auto result = corvane::Chuanshanjia::ReadRankResult(text, nullptr);
  state.counters["rows"] = result && result->data ? static_cast<double>(result->data->list.size()) : 0;
}
BENCHMARK(BM_ReadWorldAnswerOf100RowsIntoRankData);

void BM_FirstGetAllRankListOnTheShippedTable(benchmark::State& state) {
  engine::Options o;
  o.headless = true;
  o.dataDir = (std::filesystem::temp_directory_path() / ("wuxia-bench-ranks-" + std::to_string(::getpid()))).string();
  engine::Runtime rt(o);
  if (!bench_data::LoadShippedTables()) {
    state.SkipWithError("the shipped tables did not load");
    return;
  }
  corvane::Chuanshanjia layer(corvane::ChannelTable{}, "/nonexistent");
  for (auto _ : state) {
    // Every pass is a first call: the board is built once per process otherwise.
    layer._ranklist.clear();
    benchmark::DoNotOptimize(layer.GetAllRankList());
  }
  state.counters["rows"] = static_cast<double>(layer._ranklist.size());
  std::filesystem::remove_all(o.dataDir);
}
BENCHMARK(BM_FirstGetAllRankListOnTheShippedTable);

}  // namespace
