#pragma once
// What the data benchmarks share: a platform layer that keeps the documents in memory, and the
// shipped tables loaded into a fresh table registry.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/ConfigMerge.h"
#include "config/HelperMgr.h"
#include "core/PlatformMgr.h"
#include "core/SDKBass.h"
#include "data/Currency.h"

namespace bench_data {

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

// The platform facade answers from MemoryPlatform::stored from now on.
inline void UseMemoryPlatform() {
  PlatformMgr::SetPlatformFactory([] { return std::make_unique<MemoryPlatform>(); });
  PlatformMgr::ResetInstance();
}

// The tables of assets/config (or the ones given), merged as the build merges them.
inline bool LoadTables(const std::map<std::string, std::string>& tables) {
  bool done = false;
  HelperMgr::ResetInstance();
  HelperMgr::Instance().ConfigHelperFromText(MergeTables(tables), [&done] { done = true; });
  return done;
}
inline bool LoadShippedTables() {
  return LoadTables(ReadTableFolder(std::filesystem::path(WUXIA_ASSETS_DIR) / "config"));
}

// A purse far into the game: every currency (ids 1 to 17) with a 22-digit amount, then
// `pieces` single pieces cycling through `itemIds`, one in seven marked new.
inline CurrencyData RichPurse(const std::vector<int>& itemIds, int pieces) {
  CurrencyData purse;
  for (int id = 1; id <= 17; ++id) {
    auto rec = std::make_shared<CurrencyItem>();
    rec->configId = id;
    rec->index = purse.index++;
    rec->bigCnt = "98765432109876543210" + std::to_string(id);
    purse.data.push_back(rec);
  }
  for (int i = 0; i < pieces; ++i) {
    auto rec = std::make_shared<CurrencyItem>();
    rec->configId = itemIds[static_cast<size_t>(i) % itemIds.size()];
    rec->index = purse.index++;
    rec->cnt = 1;
    rec->isNew = i % 7 == 0;
    purse.data.push_back(rec);
  }
  return purse;
}

}  // namespace bench_data
