#pragma once
// The small tables of tests/fixtures/config/lookups, loaded into a fresh registry, with the
// player-state hooks back at their defaults; a test may replace single tables first.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/ConfigHooks.h"
#include "config/HelperMgr.h"
#include "engine/platform/Random.h"
#include "support/config/ConfigFixture.h"

class LookupTables : public ::testing::Test {
 protected:
  void SetUp() override {
    ConfigHooks::Reset();
    Load();
  }
  void TearDown() override { ConfigHooks::Reset(); }

  // Reloads the fixture with `replaced` tables (file name -> JSON text; an empty text drops the file).
  void Load(const std::map<std::string, std::string>& replaced = {}) {
    auto tables = testing_support::FixtureTables("config/lookups");
    for (auto& [file, text] : replaced) {
      if (text.empty()) tables.erase(file);
      else tables[file] = text;
    }
    ASSERT_TRUE(testing_support::LoadConfigTables(tables));
  }

  template <typename T>
  static T& Get() {
    return HelperMgr::Get<T>();
  }
};

// Seeds the shared generator so that the next integer draws Range(lo, hi) answer `wanted` in
// order: the tests script the draws the readers make through the real generator.
inline void ScriptDraws(int lo, int hi, const std::vector<int>& wanted) {
  for (uint64_t seed = 1; seed < 5000000; ++seed) {
    engine::Random::Seed(seed);
    bool match = true;
    for (int w : wanted)
      if (engine::Random::Range(lo, hi) != w) {
        match = false;
        break;
      }
    if (match) {
      engine::Random::Seed(seed);
      return;
    }
  }
  FAIL() << "no seed gives the scripted draws";
}

// The distinct answers of `draw` over many calls.
template <typename T>
std::set<T> DrawMany(const std::function<T()>& draw, int times = 200) {
  engine::Random::Seed(99);
  std::set<T> seen;
  for (int i = 0; i < times; ++i) seen.insert(draw());
  return seen;
}
