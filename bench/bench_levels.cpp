// The shop's draw of a new offer over the shipped pool at the last shop level with four locked
// entries, and a kill of the level's monster with the save of the level module (every kill).
#include <benchmark/benchmark.h>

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

class MemoryPlatform : public SDKBass {
 public:
  static inline std::map<std::string, std::string> stored;
  void SaveData(const std::string& key, const std::string& data, bool) override { stored[key] = data; }
  std::optional<std::string> LoadData(const std::string& key) override {
    auto it = stored.find(key);
    if (it == stored.end()) return std::nullopt;
    return it->second;
  }
};

// The registry over the shipped tables with these documents; false when the tables fail.
bool Registry(const std::map<std::string, std::string>& docs) {
  PlatformMgr::SetPlatformFactory([] { return std::make_unique<MemoryPlatform>(); });
  PlatformMgr::ResetInstance();
  bool done = false;
  HelperMgr::ResetInstance();
  HelperMgr::Instance().ConfigHelperFromText(
      MergeTables(ReadTableFolder(std::filesystem::path(WUXIA_ASSETS_DIR) / "config")), [&done] { done = true; });
  if (!done) return false;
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
