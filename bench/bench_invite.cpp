// The invitee list as the platform reports it: 100 ids against 10 000 already held, once all
// of them known (the usual answer: the platform reports the whole list every time) and once
// all of them new. Both include the save of the whole document that follows.
#include <benchmark/benchmark.h>

#include "BenchData.h"

#include <filesystem>
#include <map>

#include "config/ConfigMerge.h"
#include "config/HelperMgr.h"
#include "core/PlatformMgr.h"
#include "core/SDKBass.h"
#include "data/DataLayer.h"
#include "data/PlayerData.h"
#include "data/YaoQingReward.h"

namespace {

using bench_data::LoadShippedTables;
using bench_data::MemoryPlatform;
using bench_data::UseMemoryPlatform;

constexpr int kHeld = 10000;
constexpr int kReported = 100;

// The registry with kHeld invitees held (half used by paid stages); null when the tables fail.
YaoQingReward* InvitesWithManyHeld() {
  UseMemoryPlatform();
  if (!LoadShippedTables()) return nullptr;
  RegisterDataLayer();
  YaoQingRewardData doc;
  for (int id = 1; id <= kHeld; ++id) (id % 2 ? doc.noRewardIDList : doc.alreadyRewardIDList).push_back(id);
  MemoryPlatform::stored.clear();
  MemoryPlatform::stored["YaoQingReward"] = data_record::Write(doc);
  PlayerData::ResetAllInit();
  return &PlayerData::GetDataForId<YaoQingReward>(DataEnum::YaoQingReward);
}

std::vector<YaoQingInfo> Reported(int first) {
  std::vector<YaoQingInfo> out;
  for (int i = 0; i < kReported; ++i) out.push_back(YaoQingInfo{first + i});
  return out;
}
}  // namespace

static void BM_SetYaoQingInfosAllKnown(benchmark::State& state) {
  YaoQingReward* invites = InvitesWithManyHeld();
  if (!invites) {
    state.SkipWithError("the shipped tables did not load");
    return;
  }
  const auto reported = Reported(kHeld - kReported + 1);
  for (auto _ : state) invites->SetYaoQingInfos(reported);
  state.counters["held"] = static_cast<double>(invites->GetCurProcess() + invites->_Data.alreadyRewardIDList.size());
  PlayerData::ResetInstance();
}
BENCHMARK(BM_SetYaoQingInfosAllKnown);

static void BM_SetYaoQingInfosAllNew(benchmark::State& state) {
  YaoQingReward* invites = InvitesWithManyHeld();
  if (!invites) {
    state.SkipWithError("the shipped tables did not load");
    return;
  }
  const auto reported = Reported(kHeld + 1);
  for (auto _ : state) {
    invites->SetYaoQingInfos(reported);
    state.PauseTiming();
    // Back to kHeld: the new ids are forgotten again.
    auto& list = invites->_Data.noRewardIDList;
    list.resize(list.size() - kReported);
    for (const auto& info : reported) invites->knownIds.erase(info.id);
    state.ResumeTiming();
  }
  PlayerData::ResetInstance();
}
BENCHMARK(BM_SetYaoQingInfosAllNew);
