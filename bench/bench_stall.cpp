// The market stalls' payment step of the one-second tick with three open stalls (one game
// second apart, each paying silver with a currency save written through the save cache), and
// the offline reward's computation for a full store.
#include <benchmark/benchmark.h>

#include "BenchData.h"
#include "core/PlatformMgr.h"
#include "data/Currency.h"
#include "data/DataLayer.h"
#include "data/Fangshi.h"
#include "data/OfflineReward.h"
#include "data/PlayerData.h"

namespace {

// The shared in-memory platform with a game clock the benchmark moves on.
class ClockPlatform : public bench_data::MemoryPlatform {
 public:
  static inline DateTime now{2024, 3, 7, 21, 5, 1};
  DateTime GetCurNowTime() override { return now; }
};

// The shipped tables and a player with the three stalls open at level 2, the automatic attack
// unlocked and a full offline store.
bool SetUp() {
  PlatformMgr::SetPlatformFactory([] { return std::make_unique<ClockPlatform>(); });
  PlatformMgr::ResetInstance();
  if (!bench_data::LoadShippedTables()) return false;
  RegisterDataLayer();
  ClockPlatform::stored.clear();
  ClockPlatform::stored["Currency"] = R"({"data":[{"configId":1,"index":0,"bigCnt":"123456789"}],"index":1})";
  ClockPlatform::stored["Fangshi"] = R"({"data":[{"id":1,"lv":2},{"id":2,"lv":2},{"id":3,"lv":2}],"get_time":0})";
  ClockPlatform::stored["YuQi"] = R"({"lv":10,"isUnlock":true})";
  ClockPlatform::stored["OfflineReward"] = R"({"OfflineTime":28800})";
  PlayerData::ResetAllInit().CtorLastCheck();
  PlatformMgr::Instance().FlushSaveCache();
  return PlayerData::GetDataForId<Fangshi>(DataEnum::Fangshi).GetAllAwardCnt() > 0;
}
}  // namespace

static void BM_StallPaymentThreeStalls(benchmark::State& state) {
  if (!SetUp()) {
    state.SkipWithError("the player did not load");
    return;
  }
  Fangshi& stalls = PlayerData::GetDataForId<Fangshi>(DataEnum::Fangshi);
  for (auto _ : state) {
    ClockPlatform::now = ClockPlatform::now.AddSeconds(1);
    stalls.GetAwardFromTime();
    PlatformMgr::Instance().FlushSaveCache();
  }
  state.counters["silver_per_second"] = stalls.GetAllAwardCnt();
  PlayerData::ResetInstance();
}
BENCHMARK(BM_StallPaymentThreeStalls)->Unit(benchmark::kMicrosecond);

static void BM_OfflineComputeReward(benchmark::State& state) {
  if (!SetUp()) {
    state.SkipWithError("the player did not load");
    return;
  }
  OfflineReward& offline = PlayerData::GetDataForId<OfflineReward>(DataEnum::OfflineReward);
  for (auto _ : state) {
    offline.ComputeReward();
    benchmark::DoNotOptimize(offline.yuqiReward);
  }
  state.counters["refreshes"] = offline.GetOffline_RefreshCnt();
  PlayerData::ResetInstance();
}
BENCHMARK(BM_OfflineComputeReward)->Unit(benchmark::kMicrosecond);
