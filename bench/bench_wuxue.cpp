// The martial arts' hot reads: Power (the battle reads it on every hit) with 60 learned arts,
// a worn weapon and armour, 20 artifacts and a privilege level; and the periodic upgrade check
// of the one-second tick with 100 learned arts.
#include <benchmark/benchmark.h>

#include "BenchData.h"

#include <filesystem>
#include <map>

#include <nlohmann/json.hpp>

#include "config/ConfigMerge.h"
#include "config/HelperMgr.h"
#include "core/GlobalFunc.h"
#include "core/PlatformMgr.h"
#include "data/Currency.h"
#include "data/DataLayer.h"
#include "data/PlayerData.h"
#include "data/WuXue.h"
#include "data/ZhenWuDian.h"

namespace {

using bench_data::MemoryPlatform;
using bench_data::UseMemoryPlatform;
using bench_data::LoadShippedTables;
using bench_data::LoadTables;

// The shipped tables with the art table grown to `arts` rows (copies of the shipped rows under
// new ids, so every kind and quality keeps its share), and a player who has learned them all at
// level 30, wears a sword and armour, owns every artifact and has privilege level 5.
bool SetUp(int arts) {
  UseMemoryPlatform();
  auto tables = ReadTableFolder(std::filesystem::path(WUXIA_ASSETS_DIR) / "config");
  nlohmann::json artRows = nlohmann::json::parse(tables.at("wu_xue_cf.json"))["root"];
  const size_t shipped = artRows.size();
  for (size_t i = shipped; i < static_cast<size_t>(arts); ++i) {
    nlohmann::json row = artRows[i % shipped];
    row["id"] = i + 1;
    row["wu_xue_id"] = 90000 + static_cast<int>(i);
    artRows.push_back(row);
  }
  tables["wu_xue_cf.json"] = nlohmann::json{{"root", artRows}}.dump();
  if (!LoadTables(tables)) return false;
  RegisterDataLayer();
  MemoryPlatform::stored.clear();

  WuXueData learned;
  for (int i = 0; i < arts; ++i) {
    const nlohmann::json& row = artRows[static_cast<size_t>(i)];
    auto rec = std::make_shared<WuXueItemData>();
    rec->id = row["wu_xue_id"];
    rec->lv = 30;
    rec->curAttribute1Value = 500 + i;
    rec->curAttribute2Value = rec->curAttribute3Value = 300 + i;
    rec->lastResume = "123456";
    rec->lastlastResume = "65432";
    switch (row["type"].get<int>()) {
      case 2: learned.qiang.push_back(rec); break;
      case 3: learned.dao.push_back(rec); break;
      case 4: learned.qingGong.push_back(rec); break;
      case 5: learned.neiGong.push_back(rec); break;
      default: learned.jian.push_back(rec); break;
    }
  }
  MemoryPlatform::stored["WuXue"] = data_record::Write(learned);
  MemoryPlatform::stored["Currency"] =
      R"({"data":[{"configId":1,"index":0,"bigCnt":"123456789"},{"configId":10010,"index":1,"cnt":1},)"
      R"({"configId":11010,"index":2,"cnt":1}],"index":3})";
  MemoryPlatform::stored["Equipment"] = R"({"equipWeaponIndex":1,"equipHuJiaIndex":2})";
  nlohmann::json shenQi = nlohmann::json::array();
  for (const auto& row : nlohmann::json::parse(tables.at("shenqi_cf.json"))["root"])
    if (shenQi.size() < 20) shenQi.push_back(row["shenqi_id"]);
  MemoryPlatform::stored["ZhenWuDian"] = nlohmann::json{{"shenQiList", shenQi}}.dump();
  MemoryPlatform::stored["TeQuan"] = R"({"teQuanLv":5})";
  PlayerData::ResetAllInit().CtorLastCheck();
  PlatformMgr::Instance().FlushSaveCache();
  return PlayerData::GetDataForId<WuXue>(DataEnum::WuXue).GetAllWuXue().size() == static_cast<size_t>(arts);
}
}  // namespace

static void BM_PowerWith60Arts(benchmark::State& state) {
  if (!SetUp(60)) {
    state.SkipWithError("the player did not load");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(GlobalFunc::GetAttributeValue(static_cast<int>(EAttribute::Power)));
  state.counters["power"] = static_cast<double>(GlobalFunc::GetAttributeValue(static_cast<int>(EAttribute::Power)));
  PlayerData::ResetInstance();
}
BENCHMARK(BM_PowerWith60Arts)->Unit(benchmark::kMicrosecond);

static void BM_CheckUpgradeDirty100Arts(benchmark::State& state) {
  if (!SetUp(100)) {
    state.SkipWithError("the player did not load");
    return;
  }
  WuXue& w = PlayerData::GetDataForId<WuXue>(DataEnum::WuXue);
  for (auto _ : state) w.CheckUpgradeDirty();
  state.counters["upgradeable"] = static_cast<double>(w.canUpgradeList.size());
  PlayerData::ResetInstance();
}
BENCHMARK(BM_CheckUpgradeDirty100Arts)->Unit(benchmark::kMicrosecond);
