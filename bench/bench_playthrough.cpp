// A late-game player in play: the data work of one kill, the file writes that kills at 20 a
// second cost, a whole start-up from the stored documents, and a flush of every document
// through the save codec.
#include <benchmark/benchmark.h>

#include "BenchData.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "config/ConfigMerge.h"
#include "config/HelperMgr.h"
#include "config/LevelEnemyHelper.h"
#include "config/LevelHelper.h"
#include "config/WuXueHelper.h"
#include "core/PlatformMgr.h"
#include "core/SaveSystem.h"
#include "data/Currency.h"
#include "data/DataLayer.h"
#include "data/Level.h"
#include "data/Mission.h"
#include "data/PlayerData.h"
#include "data/WuXue.h"

namespace {

using bench_data::MemoryPlatform;

// Counts the writes it is handed, and encodes each with the save codec as the channel's
// files are written (without the disk).
class CountingPlatform : public MemoryPlatform {
 public:
  static inline int writes = 0;
  static inline size_t encodedBytes = 0;
  static inline bool encode = false;
  void SaveData(const std::string& key, const std::string& data, bool cloud) override {
    ++writes;
    if (encode) encodedBytes += SaveSystem::StringToByteString(data).size();
    MemoryPlatform::SaveData(key, data, cloud);
  }
};

std::string MergedShippedTables() {
  return MergeTables(ReadTableFolder(std::filesystem::path(WUXIA_ASSETS_DIR) / "config"));
}

// The shipped tables and the late-game documents, then a registry built from them with its
// post-load pass, on the counting platform.
bool SetUpLateGame() {
  PlatformMgr::SetPlatformFactory([] { return std::make_unique<CountingPlatform>(); });
  PlatformMgr::ResetInstance();
  if (!bench_data::LoadShippedTables()) return false;
  RegisterDataLayer();
  MemoryPlatform::stored.clear();
  PlayerData::ResetAllInit();  // a first start writes every default document
  PlatformMgr::Instance().FlushSaveCache();
  bench_data::PlantLateGame();
  // The post-load pass reads every learned art's row: twelve arts of the shipped table.
  WuXueData arts;
  int n = 0;
  for (const auto& row : HelperMgr::Get<WuXueHelper>().config.root) {
    if (n == 12) break;
    auto art = std::make_shared<WuXueItemData>();
    art->id = row.wu_xue_id;
    art->lv = 40 + n;
    art->curAttribute1Value = 5000 + n;
    art->lastResume = "123456789";
    art->lastlastResume = "98765432";
    switch (static_cast<EWuXueType>(row.type)) {
      case EWuXueType::Qiang: arts.qiang.push_back(art); break;
      case EWuXueType::Dao: arts.dao.push_back(art); break;
      case EWuXueType::QingGong: arts.qingGong.push_back(art); break;
      case EWuXueType::NeiGong: arts.neiGong.push_back(art); break;
      default: arts.jian.push_back(art); break;
    }
    ++n;
  }
  MemoryPlatform::stored["WuXue"] = data_record::Write(arts);
  PlayerData::ResetAllInit().CtorLastCheck();
  PlatformMgr::Instance().FlushSaveCache();
  return true;
}

// One monster's death as the battle reports it, on the level being played.
struct Kill {
  int enemy = 0;
  mpz_class silver;
  Kill() {
    const Level& level = PlayerData::GetDataForId<Level>(DataEnum::Level);
    enemy = HelperMgr::Get<LevelHelper>().GetXiaoGuai(level.GetCurLevel());
    silver = static_cast<long>(HelperMgr::Get<LevelEnemyHelper>().GetRewardCnt(enemy));
  }
  void operator()() const {
    PlayerData::GetDataForId<Mission>(DataEnum::Mission).AddDefeatValue(enemy);
    PlayerData::GetCurrency().AddValue(CurrencyEnum::YinLiang, silver, true);
    PlayerData::GetDataForId<Level>(DataEnum::Level).AddCatchCnt(enemy);
  }
};

}  // namespace

// Each of the three modules serialises its whole document into the save cache: the currency
// with its 517 records.
static void BM_OneKillAtLateGame(benchmark::State& state) {
  if (!SetUpLateGame()) {
    state.SkipWithError("the shipped tables did not load");
    return;
  }
  const Kill kill;
  for (auto _ : state) kill();
  state.counters["currency_bytes"] = static_cast<double>(PlayerData::GetCurrency().DocumentText().size());
  PlayerData::ResetInstance();
}
BENCHMARK(BM_OneKillAtLateGame)->Unit(benchmark::kMicrosecond);

// 10 s of play at 20 kills a second, with the fixed steps of the game's loop (0.02 s) driving
// the save cache: the writes handed to the platform layer, per second of play.
static void BM_FileWritesAtTwentyKillsASecond(benchmark::State& state) {
  if (!SetUpLateGame()) {
    state.SkipWithError("the shipped tables did not load");
    return;
  }
  const Kill kill;
  PlatformMgr& mgr = PlatformMgr::Instance();
  int writes = 0;
  for (auto _ : state) {
    CountingPlatform::writes = 0;
    // 500 fixed steps of 0.02 s; a kill every 0.05 s (every 2.5 steps).
    for (int step = 0; step < 500; ++step) {
      if ((step * 2) % 5 == 0 || (step * 2) % 5 == 1) kill();
      mgr.UpdateSaveCache(0.02f);
    }
    mgr.FlushSaveCache();
    writes = CountingPlatform::writes;
  }
  state.counters["writes_per_s"] = writes / 10.0;
  PlayerData::ResetInstance();
}
BENCHMARK(BM_FileWritesAtTwentyKillsASecond)->Unit(benchmark::kMillisecond);

// What a start costs the game itself once the program is loaded: every table read from the
// merged asset, the registry built from the stored late-game documents, the post-load pass.
static void BM_StartUpFromLateGameDocuments(benchmark::State& state) {
  if (!SetUpLateGame()) {
    state.SkipWithError("the shipped tables did not load");
    return;
  }
  const std::string merged = MergedShippedTables();
  for (auto _ : state) {
    HelperMgr::ResetInstance();
    bool done = false;
    HelperMgr::Instance().ConfigHelperFromText(merged, [&done] { done = true; });
    PlayerData& reg = PlayerData::ResetAllInit();
    reg.CtorLastCheck();
    benchmark::DoNotOptimize(done);
  }
  state.counters["goal_ms"] = 10;
  PlayerData::ResetInstance();
}
BENCHMARK(BM_StartUpFromLateGameDocuments)->Unit(benchmark::kMillisecond);

// Every module saved at once, then the flush at the end of a run: each document encoded by the
// save codec.
static void BM_FlushEveryLateGameDocumentThroughTheCodec(benchmark::State& state) {
  if (!SetUpLateGame()) {
    state.SkipWithError("the shipped tables did not load");
    return;
  }
  PlatformMgr& mgr = PlatformMgr::Instance();
  CountingPlatform::encode = true;
  size_t bytes = 0;
  for (auto _ : state) {
    CountingPlatform::encodedBytes = 0;
    for (const auto& m : PlayerData::Instance().Modules()) mgr.SaveData(m->GetId(), m->DocumentText());
    mgr.FlushSaveCache();
    bytes = CountingPlatform::encodedBytes;
  }
  CountingPlatform::encode = false;
  state.counters["encoded_bytes"] = static_cast<double>(bytes);
  PlayerData::ResetInstance();
}
BENCHMARK(BM_FlushEveryLateGameDocumentThroughTheCodec)->Unit(benchmark::kMicrosecond);
