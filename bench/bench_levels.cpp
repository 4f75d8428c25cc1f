// The shop's draw of a new offer over the shipped pool at the last shop level with four locked
// entries, and a kill of the level's monster with the save of the level module (every kill).
#include <benchmark/benchmark.h>

#include "BenchData.h"

#include <filesystem>
#include <map>

#include "config/ConfigMerge.h"
#include "config/HelperMgr.h"
#include "config/ShopLvHelper.h"
#include "core/PlatformMgr.h"
#include "core/SDKBass.h"
#include "data/DataLayer.h"
#include "data/Level.h"
#include "data/PlayerData.h"
#include "data/Shop.h"

namespace {

using bench_data::MemoryPlatform;
using bench_data::UseMemoryPlatform;
using bench_data::LoadShippedTables;
using bench_data::LoadTables;

// The registry over the shipped tables with these documents; false when the tables fail.
bool Registry(const std::map<std::string, std::string>& docs) {
  UseMemoryPlatform();
  if (!LoadShippedTables()) return false;
  RegisterDataLayer();
  MemoryPlatform::stored = docs;
  PlayerData::ResetAllInit();
  return true;
}
}  // namespace

static void BM_ShopRefreshItemsAtTheLastLevelWithFourLocks(benchmark::State& state) {
  if (!Registry({})) {
    state.SkipWithError("the shipped tables did not load");
    return;
  }
  Shop& shop = PlayerData::GetDataForId<Shop>(DataEnum::Shop);
  shop._Data.shopLv = HelperMgr::Get<ShopLvHelper>().RowCount() - 1;
  shop.RefreshItems();
  for (int i = 0; i < 4; ++i) shop.AddLockItem(shop.GetShopItems()[static_cast<size_t>(i)]->index);
  for (auto _ : state) shop.RefreshItems();
  // Three new entries and the four locked ones.
  state.counters["offer"] = static_cast<double>(shop.GetShopItems().size());
  PlatformMgr::Instance().FlushSaveCache();
  PlayerData::ResetInstance();
}
BENCHMARK(BM_ShopRefreshItemsAtTheLastLevelWithFourLocks);

static void BM_LevelAddCatchCnt(benchmark::State& state) {
  if (!Registry({{"Level", R"({"curLevel":10})"}})) {
    state.SkipWithError("the shipped tables did not load");
    return;
  }
  Level& level = PlayerData::GetDataForId<Level>(DataEnum::Level);
  for (auto _ : state) level.AddCatchCnt(10010);
  PlatformMgr::Instance().FlushSaveCache();
  PlayerData::ResetInstance();
}
BENCHMARK(BM_LevelAddCatchCnt);
