// The data modules' documents: building the module registry from a late-game player's stored
// documents (as every start does), and writing and reading every default document.
#include <benchmark/benchmark.h>

#include "BenchData.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "config/ConfigMerge.h"
#include "config/CurrencyHelper.h"
#include "config/HelperMgr.h"
#include "core/PlatformMgr.h"
#include "data/AdsFinishData.h"
#include "data/Bag.h"
#include "data/Cebianlan.h"
#include "data/ChongZhi.h"
#include "data/Currency.h"
#include "data/DataLayer.h"
#include "data/DataSync.h"
#include "data/DuiJue.h"
#include "data/Equipment.h"
#include "data/Fangshi.h"
#include "data/Feel.h"
#include "data/Guid.h"
#include "data/Level.h"
#include "data/LingLongTa.h"
#include "data/LoginTime.h"
#include "data/Mission.h"
#include "data/OfflineReward.h"
#include "data/Pay.h"
#include "data/PlayerData.h"
#include "data/PlayerRank.h"
#include "data/Qitiandenglu.h"
#include "data/Setup.h"
#include "data/ShiLi.h"
#include "data/Shop.h"
#include "data/SystemOpen.h"
#include "data/Talent.h"
#include "data/TeQuan.h"
#include "data/Tianjiazhuomian.h"
#include "data/WuLinDaHui.h"
#include "data/WuXue.h"
#include "data/Xianzhi.h"
#include "data/YaoQingReward.h"
#include "data/YuQi.h"
#include "data/ZJShiLian.h"
#include "data/ZhenWuDian.h"

namespace {

using bench_data::MemoryPlatform;
using bench_data::UseMemoryPlatform;
using bench_data::LoadShippedTables;
using bench_data::LoadTables;
using bench_data::PlantLateGame;

// Prepares the state a late-game start would find and returns false before registering anything if
// the tables fail to load. The order matters: the tables and registry must exist before the first
// start builds its modules, and the late-game documents go in last so that they sit on top of the
// defaults.
bool SetUpLateGame() {
  UseMemoryPlatform();
  if (!LoadShippedTables()) return false;
  RegisterDataLayer();
  // The store is static and shared by the benchmarks of the process, so documents left by an
  // earlier one would otherwise be loaded in place of the defaults.
  MemoryPlatform::stored.clear();
  PlayerData::ResetAllInit();  // a first start writes every default document
  // Saves still waiting in the cache go out now; a default written later could replace a planted
  // document.
  PlatformMgr::Instance().FlushSaveCache();
  PlantLateGame();
  return true;
}
}  // namespace

static void BM_RegistryFromLateGameDocuments(benchmark::State& state) {
  if (!SetUpLateGame()) {
    state.SkipWithError("the shipped tables did not load");
    return;
  }
  // Summed before the loop, so the counter gives the size of the input and not of anything a
  // rebuild saves.
  size_t bytes = 0;
  for (const auto& [k, v] : MemoryPlatform::stored) bytes += v.size();
  for (auto _ : state) {
    PlayerData& reg = PlayerData::ResetAllInit();
    reg.GetDataForId(DataEnum::Currency).CtorLastCheck();  // the currency maps of the 517 records
    // Hands the registry's address to the benchmark library, so the optimiser must treat the
    // rebuilt object as used.
    benchmark::DoNotOptimize(&reg);
  }
  state.counters["stored_bytes"] = static_cast<double>(bytes);
  PlayerData::ResetInstance();
}
BENCHMARK(BM_RegistryFromLateGameDocuments)->Unit(benchmark::kMicrosecond);

namespace {
using Codec = std::function<size_t(const std::string&)>;

// Parse a document into its record, then write it again; answers the written size.
template <typename R>
Codec RoundTrip() {
  return [](const std::string& text) {
    // A fresh, value-initialised record for each call, so no field carries over from the previous
    // pass.
    R rec{};
    std::string err;
    // Nothing here catches this, so a document that does not parse ends the run instead of being
    // counted as a fast pass.
    if (!data_record::Read(text, rec, err)) throw std::runtime_error(err);
    return data_record::Write(rec).size();
  };
}

// Pairs the text of each golden file with the codec for its record type. The key serves only to
// find the file and is dropped from the result, whose order is the map's sorted key order.
std::vector<std::pair<std::string, Codec>> Goldens() {
  // Each key is also a file name without its extension: "Setup" reads Setup.json into a SetupItem.
  // A key and a type that do not belong together would still compile.
  const std::map<std::string, Codec> codecs = {
      {"Currency", RoundTrip<CurrencyData>()},        {"Setup", RoundTrip<SetupItem>()},
      {"Level", RoundTrip<LevelData>()},              {"WuXue", RoundTrip<WuXueData>()},
      {"YuQi", RoundTrip<YuQiData>()},                {"AdsFinishData", RoundTrip<AdsFinishDataData>()},
      {"Xianzhi", RoundTrip<XianzhiRoot>()},          {"Bag", RoundTrip<BagData>()},
      {"Equipment", RoundTrip<EquipmentData>()},      {"Shop", RoundTrip<ShopData>()},
      {"OfflineReward", RoundTrip<OfflineRewardData>()}, {"Mission", RoundTrip<MissionData>()},
      {"Fangshi", RoundTrip<FangshiData>()},          {"ZhenWuDian", RoundTrip<ZhenWuDianData>()},
      {"Pay", RoundTrip<PayData>()},                  {"Guid", RoundTrip<GuidDataItem>()},
      {"SystemOpen", RoundTrip<SystemOpenData>()},    {"Qitiandenglu", RoundTrip<QitiandengluDataRoot>()},
      {"PlayerRank", RoundTrip<PlayerRankData>()},    {"DataSync", RoundTrip<DataSyncRoot>()},
      {"DuiJue", RoundTrip<DuiJueData>()},            {"Cebianlan", RoundTrip<CebianlanData>()},
      {"YaoQingReward", RoundTrip<YaoQingRewardData>()}, {"Talent", RoundTrip<TalentData>()},
      {"ShiLi", RoundTrip<ShiLiData>()},              {"Feel", RoundTrip<FeelData>()},
      {"Tianjiazhuomian", RoundTrip<TianjiazhuomianData>()}, {"ZJShiLian", RoundTrip<ZJShiLianData>()},
      {"WuLinDaHui", RoundTrip<WuLinDaHuiData>()},    {"LingLongTa", RoundTrip<LingLongTaData>()},
      {"TeQuan", RoundTrip<TeQuanData>()},            {"ChongZhi", RoundTrip<ChongZhiData>()},
      {"LoginTime", RoundTrip<LoginTimeItem>()},
  };
  std::vector<std::pair<std::string, Codec>> out;
  const std::filesystem::path dir = std::filesystem::path(WUXIA_SOURCE_DIR) / "tests/fixtures/data/golden";
  for (const auto& [key, codec] : codecs) {
    std::ifstream in(dir / (key + ".json"));
    std::stringstream ss;
    ss << in.rdbuf();
    // Trailing newlines are cut so that only the document is parsed and counted: "{}" followed by
    // a newline counts as 2 bytes. The empty check comes first because back() needs at least one
    // character.
    std::string text = ss.str();
    while (!text.empty() && text.back() == '\n') text.pop_back();
    out.emplace_back(text, codec);
  }
  return out;
}
}  // namespace

static void BM_WriteAndReadEveryGoldenDocument(benchmark::State& state) {
  // The files are read here, before the loop, so disk access stays out of the timing.
  auto docs = Goldens();
  size_t bytes = 0;
  for (const auto& [text, codec] : docs) bytes += text.size();
  for (auto _ : state) {
    // Adding up the written sizes gives each codec call a result that is used, which keeps the
    // work from being optimised away.
    size_t written = 0;
    for (const auto& [text, codec] : docs) written += codec(text);
    benchmark::DoNotOptimize(written);
  }
  // Throughput counts the input text once per pass, although each pass both reads and writes it: 3
  // iterations over 1000 bytes report 3000.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
  state.counters["documents"] = static_cast<double>(docs.size());
}
BENCHMARK(BM_WriteAndReadEveryGoldenDocument)->Unit(benchmark::kMicrosecond);
