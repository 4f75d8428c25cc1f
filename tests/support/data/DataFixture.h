#pragma once
// A fresh module registry over the data fixture tables (tests/fixtures/data/tables), on a
// FakePlatform whose clock stands at 3/7/2024 9:05:01 PM, with the random generator's next
// answer scripted to 0.5: the conditions the golden documents were written for.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/PlayerData.h"
#include "engine/platform/Log.h"
#include "support/core/FakePlatform.h"
#include "support/RandomScript.h"

namespace testing_support {

// The game clock of the golden documents, and its text.
DateTime GoldenClock();
inline constexpr const char* kGoldenClockText = "3/7/2024 9:05:01 PM";

// The golden default document of a save key.
std::string GoldenDocument(const std::string& key);
// Every save key of the game's registry, in registration order.
std::vector<std::string> ModuleKeys();

class DataFixture : public ::testing::Test {
 protected:
  DataFixture();
  ~DataFixture() override;

  // Builds the registry (from whatever the fake platform holds).
  PlayerData& Build() { return PlayerData::Instance(); }
  template <typename T>
  T& Module(DataEnum id) {
    return PlayerData::GetDataForId<T>(id);
  }
  // Writes the save cache's pending documents to the fake platform.
  void Flush() { PlatformMgr::Instance().FlushSaveCache(); }
  // Whether the module's document waits in the save cache.
  static bool Pending(DataEnum id) { return PlatformMgr::Instance()._saveCacheTime.count(id) != 0; }
  // Pending(id), then empties the cache.
  bool SavedAndFlush(DataEnum id) {
    bool saved = Pending(id);
    Flush();
    return saved;
  }
  // Stores documents as if an earlier run had written them.
  void Plant(const std::map<std::string, std::string>& docs);
  void PlantGoldens();
  // A panel manager without blur under "Canvas" and a marquee whose entries land in `marquee`,
  // for rules that open panels or announce items.
  void StagePanelsAndMarquee();
  std::vector<std::string> marquee;

  FakePlatform& fake() { return platform_.fake(); }
  engine::LogCapture log;

 private:
  FakePlatformScope platform_;
  RandomScript random_{{0.5f}};
};

}  // namespace testing_support
