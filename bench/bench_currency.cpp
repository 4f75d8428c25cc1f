// The currency module's everyday costs with 500 item pieces held: one silver add with its
// save (every kill and every stall payment serialises the whole document), and removing one
// piece by its running index.
#include <benchmark/benchmark.h>

#include "BenchData.h"

#include <filesystem>
#include <map>

#include "config/ConfigMerge.h"
#include "config/CurrencyHelper.h"
#include "config/HelperMgr.h"
#include "core/PlatformMgr.h"
#include "data/Currency.h"
#include "data/DataLayer.h"
#include "data/PlayerData.h"

namespace {

using bench_data::MemoryPlatform;
using bench_data::UseMemoryPlatform;
using bench_data::LoadShippedTables;
using bench_data::LoadTables;

// The shipped tables and a registry whose currency module holds every currency with a large
// amount and 500 pieces of the table's items.
bool SetUp() {
  UseMemoryPlatform();
  if (!LoadShippedTables()) return false;
  RegisterDataLayer();
  MemoryPlatform::stored.clear();
  std::vector<int> itemIds;
  for (const auto& row : HelperMgr::Get<CurrencyHelper>().config.root)
    if (row.type != EBagItemType::Currency && row.can_use != EItemUseType::AutoUse) itemIds.push_back(row.item_id);
  CurrencyData purse = bench_data::RichPurse(itemIds, 500);
  MemoryPlatform::stored["Currency"] = data_record::Write(purse);
  PlayerData::ResetAllInit().CtorLastCheck();
  PlatformMgr::Instance().FlushSaveCache();
  return true;
}
}  // namespace

static void BM_SilverAddWithSave500Pieces(benchmark::State& state) {
  if (!SetUp()) {
    state.SkipWithError("the shipped tables did not load");
    return;
  }
  Currency& c = PlayerData::GetCurrency();
  for (auto _ : state) benchmark::DoNotOptimize(c.AddValue(CurrencyEnum::YinLiang, mpz_class(37), true));
  state.counters["document_bytes"] = static_cast<double>(c.DocumentText().size());
  PlayerData::ResetInstance();
}
BENCHMARK(BM_SilverAddWithSave500Pieces)->Unit(benchmark::kMicrosecond);

static void BM_SubValueWithIndex500Pieces(benchmark::State& state) {
  if (!SetUp()) {
    state.SkipWithError("the shipped tables did not load");
    return;
  }
  Currency& c = PlayerData::GetCurrency();
  const size_t middle = c.GetAllItems().size() / 2;
  for (auto _ : state) {
    state.PauseTiming();
    // A piece from the middle of the list, put back under a new index outside the timing.
    const CurrencyItem piece = *c.GetAllItems()[middle];
    state.ResumeTiming();
    benchmark::DoNotOptimize(c.SubValueWithIndex(piece.index));
    state.PauseTiming();
    c.AddValue(piece.configId, 1, false);
    state.ResumeTiming();
  }
  state.counters["document_bytes"] = static_cast<double>(c.DocumentText().size());
  PlayerData::ResetInstance();
}
BENCHMARK(BM_SubValueWithIndex500Pieces)->Unit(benchmark::kMicrosecond);
