// The artifact bonuses that the fight reads on every hit, with all 20 artifacts of the shipped
// table owned, and the rebuild that every new artifact costs.
#include <benchmark/benchmark.h>

#include "BenchData.h"

#include <filesystem>
#include <map>

#include "config/ConfigMerge.h"
#include "config/HelperMgr.h"
#include "config/ShenQiHelper.h"
#include "core/PlatformMgr.h"
#include "core/SDKBass.h"
#include "data/DataLayer.h"
#include "data/PlayerData.h"
#include "data/ZhenWuDian.h"

namespace {

using bench_data::MemoryPlatform;
using bench_data::UseMemoryPlatform;
using bench_data::LoadShippedTables;
using bench_data::LoadTables;

// The registry with every artifact of the shipped table owned; null when the tables fail.
ZhenWuDian* HallWithEveryArtifact() {
  UseMemoryPlatform();
  if (!LoadShippedTables()) return nullptr;
  RegisterDataLayer();
  const ShenQiHelper& table = HelperMgr::Get<ShenQiHelper>();
  ZhenWuDianData hall;
  for (int i = 0; i < table.GetLen(); ++i) hall.shenQiList.push_back(table.GetIdByIndex(i));
  MemoryPlatform::stored.clear();
  MemoryPlatform::stored["ZhenWuDian"] = data_record::Write(hall);
  PlayerData::ResetAllInit();
  return &PlayerData::GetDataForId<ZhenWuDian>(DataEnum::ZhenWuDian);
}
}  // namespace

static void BM_ShenQiEffectRatio(benchmark::State& state) {
  ZhenWuDian* hall = HallWithEveryArtifact();
  if (!hall) {
    state.SkipWithError("the shipped tables did not load");
    return;
  }
  state.counters["owned"] = hall->GetShenQiNum();
  for (auto _ : state) {
    // What a hit on a level's enemy reads: the damage factor and the defence cut of a sword.
    benchmark::DoNotOptimize(hall->GetShenQiEffectValueRatio(EShenQiEffectType::YuQiDamagePromote));
    benchmark::DoNotOptimize(hall->GetShenQiEffectValueRatio(EShenQiEffectType::EnemyJianDefendSubRatio));
  }
  PlayerData::ResetInstance();
}
BENCHMARK(BM_ShenQiEffectRatio);

static void BM_ShenQiAttributeAdd(benchmark::State& state) {
  ZhenWuDian* hall = HallWithEveryArtifact();
  if (!hall) {
    state.SkipWithError("the shipped tables did not load");
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(hall->GetShenQiAttributeAdd(EAttribute::Atk));
    benchmark::DoNotOptimize(hall->GetShenQiAttributeAdd(EAttribute::CriticalRatio));
  }
  PlayerData::ResetInstance();
}
BENCHMARK(BM_ShenQiAttributeAdd);

// Owning all 20 again from an empty collection: twenty adds, each rebuilding the sums.
static void BM_ShenQiAddAll(benchmark::State& state) {
  ZhenWuDian* hall = HallWithEveryArtifact();
  if (!hall) {
    state.SkipWithError("the shipped tables did not load");
    return;
  }
  const std::vector<int32_t> all = hall->GetCurAllShenqiList();
  for (auto _ : state) {
    hall->InitData();
    for (int32_t id : all) hall->AddShenQi(id);
    benchmark::DoNotOptimize(hall->GetShenQiNum());
  }
  PlayerData::ResetInstance();
}
BENCHMARK(BM_ShenQiAddAll)->Unit(benchmark::kMicrosecond);
