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

// A player far into the game: a rich purse, 500 item pieces, learned arts, a full shop and
// tower, trials fought.
void PlantLateGame() {
  const CurrencyHelper& items = HelperMgr::Get<CurrencyHelper>();
  std::vector<int> itemIds;
  for (const auto& row : items.config.root)
    if (row.type != EBagItemType::Currency) itemIds.push_back(row.item_id);
  CurrencyData purse = bench_data::RichPurse(itemIds, 500);
  auto& s = MemoryPlatform::stored;
  s["Currency"] = data_record::Write(purse);

  WuXueData arts;
  for (int i = 0; i < 12; ++i) {
    auto art = std::make_shared<WuXueItemData>();
    art->id = 30010 + 10 * i;
    art->lv = 40 + i;
    art->curAttribute1Value = 5000 + i;
    art->lastResume = "123456789";
    art->lastlastResume = "98765432";
    (i % 3 == 0 ? arts.jian : i % 3 == 1 ? arts.dao : arts.qiang).push_back(art);
  }
  s["WuXue"] = data_record::Write(arts);

  ShopData shop;
  shop.shopLv = 10;
  for (int i = 0; i < 8; ++i) shop.shopItems.push_back(std::make_shared<ShopItemData>(ShopItemData{i, 1001 + i, i < 3, 160}));
  shop.lockShopIndex = {0, 1, 2};
  s["Shop"] = data_record::Write(shop);

  LingLongTaData tower;
  for (int i = 1; i <= 20; ++i) {
    auto slot = std::make_shared<LingLongTaItem>();
    slot->slotId = i;
    slot->saveItem = std::make_shared<CurrencyItem>(*purse.data[17 + static_cast<size_t>(i)]);
    tower.list.push_back(slot);
  }
  s["LingLongTa"] = data_record::Write(tower);

  EquipmentData equip;
  for (int i = 0; i < 60; ++i) equip.equipItems.push_back(std::make_shared<EquipItemData>(EquipItemData{17 + i, i % 20}));
  s["Equipment"] = data_record::Write(equip);

  ZJShiLianData trial;
  trial.challengePersonRandValue = 1.3f;
  for (int id : {10010, 20010, 30010})
    trial.bossHurt.push_back(std::make_shared<ZJShiLianBossItem>(ZJShiLianBossItem{id, 123456789003, "3/7/2024 9:05:01 PM"}));
  s["ZJShiLian"] = data_record::Write(trial);
}

bool SetUpLateGame() {
  UseMemoryPlatform();
  if (!LoadShippedTables()) return false;
  RegisterDataLayer();
  MemoryPlatform::stored.clear();
  PlayerData::ResetAllInit();  // a first start writes every default document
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
  size_t bytes = 0;
  for (const auto& [k, v] : MemoryPlatform::stored) bytes += v.size();
  for (auto _ : state) {
    PlayerData& reg = PlayerData::ResetAllInit();
    reg.GetDataForId(DataEnum::Currency).CtorLastCheck();  // the currency maps of the 517 records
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
    R rec{};
    std::string err;
    if (!data_record::Read(text, rec, err)) throw std::runtime_error(err);
    return data_record::Write(rec).size();
  };
}

std::vector<std::pair<std::string, Codec>> Goldens() {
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
    std::string text = ss.str();
    while (!text.empty() && text.back() == '\n') text.pop_back();
    out.emplace_back(text, codec);
  }
  return out;
}
}  // namespace

static void BM_WriteAndReadEveryGoldenDocument(benchmark::State& state) {
  auto docs = Goldens();
  size_t bytes = 0;
  for (const auto& [text, codec] : docs) bytes += text.size();
  for (auto _ : state) {
    size_t written = 0;
    for (const auto& [text, codec] : docs) written += codec(text);
    benchmark::DoNotOptimize(written);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
  state.counters["documents"] = static_cast<double>(docs.size());
}
BENCHMARK(BM_WriteAndReadEveryGoldenDocument)->Unit(benchmark::kMicrosecond);
