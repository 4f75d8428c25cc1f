#pragma once
// What the data benchmarks share: a platform layer that keeps the documents in memory, and the
// shipped tables loaded into a fresh table registry.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "config/ConfigMerge.h"
#include "config/HelperMgr.h"
#include "core/PlatformMgr.h"
#include "core/SDKBass.h"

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

}  // namespace bench_data
