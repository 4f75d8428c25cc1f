// Saving while a strong hero kills a monster with every hit: the documents that every kill
// saves still reach the store during play, and the save cache still coalesces the bursts.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/PlatformAddin.h"
#include "core/PlatformMgr.h"
#include "data/Currency.h"
#include "data/Level.h"
#include "data/Mission.h"
#include "data/ZhenWuDian.h"
#include "engine/host/ScriptRunner.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "support/Harness.h"
#include "support/data/DataFixture.h"

namespace {
using testing_support::DataFixture;

constexpr float kFrame = 1.0f / 60.0f;  // the headless game's frame
constexpr int kEnemy = 10010;           // the monster of level 1 of the fixture tables
constexpr int kEnemySilver = 4;         // its reward_cnt in level_enemy_cf

class SaveBurst : public DataFixture {
 protected:
  SaveBurst() {
    fake().clock = [] { return engine::Time::unscaledTime(); };
    engine::GameObject::Create("PlatformAddin")->AddComponent<PlatformAddin>();
    Build().CtorLastCheck();
    h.Step(kFrame);
    fake().writes.clear();
  }
  // One monster's death as the battle reports it: the mission count, the monster's silver,
  // then the level's count (which pays the bounty of every tenth kill).
  static void Kill() {
    PlayerData::GetDataForId<Mission>(DataEnum::Mission).AddDefeatValue(kEnemy);
    PlayerData::GetCurrency().AddValue(CurrencyEnum::YinLiang, mpz_class(kEnemySilver), true);
    PlayerData::GetDataForId<Level>(DataEnum::Level).AddCatchCnt(kEnemy);
  }
  std::map<std::string, std::vector<double>> WriteTimes() {
    std::map<std::string, std::vector<double>> out;
    for (const auto& w : fake().writes) out[w.key].push_back(w.atTime);
    return out;
  }

  testing_support::Harness h;
};

TEST_F(SaveBurst, TwentyKillsASecondWriteEveryKilledModuleEverySecondAndNoFasterThanTheQuietPeriod) {
  const double start = engine::Time::unscaledTime();
  // 10 s at 20 kills a second: a kill every third frame.
  std::vector<double> kills;
  for (int frame = 0; frame < 600; ++frame) {
    if (frame % 3 == 0) {
      kills.push_back(engine::Time::unscaledTime());
      Kill();
    }
    h.Step(kFrame);
  }
  const auto during = WriteTimes();
  h.Run(0.5, kFrame);  // play stops: the last documents follow
  const auto all = WriteTimes();
  // A fixed step comes every 0.02 s, so a write lands up to one step after its moment.
  const double step = 0.02 + 1e-6;
  for (const char* key : {"Currency", "Level", "Mission"}) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(during.count(key)) << "never written during play";
    const auto& times = all.at(key);
    // What every kill saved reaches the store within a second.
    for (size_t k = 0; k < kills.size(); ++k) {
      auto next = std::upper_bound(times.begin(), times.end(), kills[k]);
      ASSERT_NE(next, times.end()) << "kill " << k << " never written";
      EXPECT_LE(*next - kills[k], 1.0 + step) << "kill " << k;
    }
    // Written at least once in every second of play, and never twice within the quiet period.
    EXPECT_LE(times.front() - start, 1.0 + step);
    for (size_t i = 1; i < times.size(); ++i) {
      EXPECT_LE(times[i] - times[i - 1], 1.0 + 3 * kFrame + step) << "write " << i;
      EXPECT_GE(times[i] - times[i - 1], 0.1) << "write " << i;
    }
    EXPECT_GE(during.at(key).size(), 9u);
    EXPECT_LE(during.at(key).size(), 11u);
    // The last write holds the module's final state.
    DataEnum id = *DataEnumFromName(key);
    EXPECT_EQ(fake().stored.at(key), PlayerData::Instance().GetDataForId(id).DocumentText());
  }
  // 200 kills of 4 silver and 20 bounties of level 1's 40.
  EXPECT_EQ(PlayerData::GetCurrency().GetValue(CurrencyEnum::YinLiang), mpz_class(200 * kEnemySilver + 20 * 40));
}

TEST_F(SaveBurst, ARebuiltRegistryStartsFromTheDocumentsStillWaitingInTheCache) {
  // Changes of this frame are still in the save cache when the registry is rebuilt by the
  // day reset's operation.
  Kill();
  ASSERT_TRUE(PlayerData::GetDataForId<ZhenWuDian>(DataEnum::ZhenWuDian).BuyShenQi(2, true));
  const std::string level = PlayerData::Instance().GetDataForId(DataEnum::Level).DocumentText();
  const std::string currency = PlayerData::GetCurrency().DocumentText();
  engine::ScriptRunner runner;
  std::ostringstream out;
  runner.SetOutput(&out);
  runner.LoadText("player PlayerData.ResetAllInit\nplayer PlayerData.CtorLastCheck");
  runner.BeforeFrame(kFrame);
  ASSERT_EQ(runner.errorCount(), 0) << out.str();
  // Stored by the rebuild's flush, before the new modules read them.
  EXPECT_NE(fake().stored.at("ZhenWuDian").find("\"shenQiList\":[2]"), std::string::npos);
  h.Run(1.5, kFrame);
  EXPECT_EQ(PlayerData::Instance().GetDataForId(DataEnum::Level).DocumentText(), level);
  EXPECT_EQ(PlayerData::GetCurrency().DocumentText(), currency);
  EXPECT_TRUE(PlayerData::GetDataForId<ZhenWuDian>(DataEnum::ZhenWuDian).ContainShenQi(2));
  // What the store holds agrees with the live modules.
  for (const char* key : {"Level", "Currency"}) {
    DataEnum id = *DataEnumFromName(key);
    EXPECT_EQ(fake().stored.at(key), PlayerData::Instance().GetDataForId(id).DocumentText()) << key;
  }
}

}  // namespace
