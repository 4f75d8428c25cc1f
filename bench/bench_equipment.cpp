// The equipment's work per hit of the fight (the critical roll and the critical growth roll,
// with artifacts that raise the critical ratio) and the trinkets' share of an attribute total
// with 500 owned pieces, on the shipped tables.
#include <benchmark/benchmark.h>

#include "BenchData.h"

#include <filesystem>
#include <map>

#include "config/ConfigMerge.h"
#include "config/CurrencyHelper.h"
#include "config/EquipmentHelper.h"
#include "config/HelperMgr.h"
#include "core/PlatformMgr.h"
#include "data/Currency.h"
#include "data/DataLayer.h"
#include "data/Equipment.h"
#include "data/PlayerData.h"

namespace {

using bench_data::MemoryPlatform;
using bench_data::UseMemoryPlatform;
using bench_data::LoadShippedTables;
using bench_data::LoadTables;

// The shipped tables; 500 trinket pieces and a worn sword; two artifacts of critical ratio.
bool SetUp() {
  UseMemoryPlatform();
  if (!LoadShippedTables()) return false;
  RegisterDataLayer();
  MemoryPlatform::stored.clear();
  std::vector<int> trinkets;
  const auto& equips = HelperMgr::Get<EquipmentHelper>();
  for (const auto& row : HelperMgr::Get<CurrencyHelper>().config.root)
    if (row.type == EBagItemType::QiWu && equips.CheckItemInEquip(row.item_id)) trinkets.push_back(row.item_id);
  if (trinkets.empty()) return false;
  CurrencyData purse;
  auto add = [&purse](int id) {
    auto rec = std::make_shared<CurrencyItem>();
    rec->configId = id;
    rec->index = purse.index++;
    rec->cnt = 1;
    purse.data.push_back(rec);
    return rec->index;
  };
  for (int i = 0; i < 500; ++i) add(trinkets[static_cast<size_t>(i) % trinkets.size()]);
  const int sword = add(10010);
  MemoryPlatform::stored["Currency"] = data_record::Write(purse);
  MemoryPlatform::stored["Equipment"] = R"({"equipWeaponIndex":)" + std::to_string(sword) + "}";
  MemoryPlatform::stored["ZhenWuDian"] = R"({"shenQiList":[112,119]})";
  PlayerData::ResetAllInit().CtorLastCheck();
  PlatformMgr::Instance().FlushSaveCache();
  return true;
}

Equipment& Eq() { return PlayerData::GetDataForId<Equipment>(DataEnum::Equipment); }
}  // namespace

static void BM_OneHitsCriticalRolls(benchmark::State& state) {
  if (!SetUp()) {
    state.SkipWithError("the shipped tables did not load");
    return;
  }
  Equipment& eq = Eq();
  for (auto _ : state) {
    benchmark::DoNotOptimize(eq.ComputeEquipWeaponIsCritical());
    // A growth saves and raises the level; it stays rare, as in a fight.
    benchmark::DoNotOptimize(eq.ComputeEquipWeaponIsPromoteCritical());
  }
  state.counters["critical_level"] = eq.GetEquipWeaponCriticalLv();
  PlayerData::ResetInstance();
}
BENCHMARK(BM_OneHitsCriticalRolls)->Unit(benchmark::kMicrosecond);

static void BM_QiWuAttribute500Pieces(benchmark::State& state) {
  if (!SetUp()) {
    state.SkipWithError("the shipped tables did not load");
    return;
  }
  Equipment& eq = Eq();
  for (auto _ : state) benchmark::DoNotOptimize(eq.GetQiWuAttribute(EAttribute::ShouYi));
  PlayerData::ResetInstance();
}
BENCHMARK(BM_QiWuAttribute500Pieces)->Unit(benchmark::kMicrosecond);
