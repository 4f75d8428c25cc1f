// The ladder of levels (kill bounties, advances, the full clear, the all-pass count, the fight
// backgrounds) and the main-line mission chain on fixture tables.
#include <gtest/gtest.h>

#include "config/HelperMgr.h"
#include "core/PlatformMgr.h"
#include "data/Currency.h"
#include "data/DataHooks.h"
#include "data/Guid.h"
#include "data/Level.h"
#include "data/Mission.h"
#include "data/ZhenWuDian.h"
#include "support/Harness.h"
#include "support/config/ConfigFixture.h"
#include "support/core/EventRecorder.h"
#include "support/data/DataFixture.h"

namespace {
using testing_support::DataFixture;

// Level 1 pays 30 every 5 kills, level 2 pays nothing, level 3 pays 7 on every kill; the
// last level of a run ("pass_lv_id") is 50.
std::map<std::string, std::string> LevelTables() {
  // Starts from the shared tables and replaces just the two that these tests count on, so the
  // other modules still find their rows.
  auto tables = testing_support::FixtureTables("data/tables");
  std::string levels = R"({"root": [
    {"id": 1, "kill_enemy_target_cnt": 5, "reward_cnt": 30}, {"id": 2, "kill_enemy_target_cnt": 5, "reward_cnt": 0},
    {"id": 3, "kill_enemy_target_cnt": 0, "reward_cnt": 7})";
  // Plain rows up to 50, the last level of a run, so that a level near the end has a row to move
  // on to.
  for (int id = 4; id <= 50; ++id) levels += R"(, {"id": )" + std::to_string(id) + R"(, "reward_cnt": 1})";
  tables["level_cf.json"] = levels + "]}";
  // A chain of two missions: 101 has a successor and 102 is the last.
  tables["mission_cf.json"] = R"({"root": [
    {"id": 1, "mission_id": 101, "type": 1, "need_value": 10, "compute_type": 1},
    {"id": 2, "mission_id": 102, "type": 5, "need_value": 1, "compute_type": 2}
  ]})";
  return tables;
}

// Every test plants saved documents through Rebuild and then drives the Level and Mission modules
// built from them. The accessors look the module up on each call, so nothing is held across a
// Rebuild.
class LevelRules : public DataFixture {
 protected:
  // Throws because a gtest ASSERT cannot be used in a constructor. Running on without the tables
  // would only give misleading failures later.
  LevelRules() {
    if (!testing_support::LoadConfigTables(LevelTables())) throw std::runtime_error("the level tables did not load");
  }
  // The order matters: the old store is emptied, the documents are planted, and only then are the
  // modules rebuilt from them. The flush and the clearing come last, so saves and events caused by
  // loading do not count as the test's own.
  void Rebuild(const std::map<std::string, std::string>& docs) {
    fake().stored.clear();
    Plant(docs);
    PlayerData::ResetAllInit();
    PlayerData::GetCurrency().CtorLastCheck();
    Flush();
    events.Clear();
  }
  Level& Lv() { return Module<Level>(DataEnum::Level); }
  Mission& Missions() { return Module<Mission>(DataEnum::Mission); }
  ZhenWuDian& Hall() { return Module<ZhenWuDian>(DataEnum::ZhenWuDian); }
  mpz_class Silver() { return PlayerData::GetCurrency().GetValue(CurrencyEnum::YinLiang); }

  testing_support::Harness h;
  testing_support::EventRecorder events;
};

// ---- levels

TEST_F(LevelRules, ALevelWithoutABountyCountsNothingRaisesNothingAndSavesNothing) {
  // Level 2 has a reward of 0. The planted count of 3 would expose a kill that was counted or a
  // counter that was reset.
  Rebuild({{"Level", R"({"curLevel":2,"catchCnt":3})"}});
  Lv().AddCatchCnt(10010);
  EXPECT_EQ(Lv().GetCatch(), 3);
  EXPECT_TRUE(events.events().empty());
  EXPECT_FALSE(Pending(DataEnum::Level));
  EXPECT_EQ(Silver(), 0);
}

TEST_F(LevelRules, EveryTargetKillsPayTheBountyAndATargetOfZeroPaysEveryKill) {
  struct Case {
    int level, kills;
    int catchAfter;
    int silver, awards;
  };
  // At level 1, 12 kills pay at the 5th and the 10th, so 60 silver, and leave 2 on the counter. At
  // level 3 the target is 0: each kill pays 7 and the counter is not reset, so 3 kills leave 3.
  const Case cases[] = {{1, 4, 4, 0, 0}, {1, 5, 0, 30, 1}, {1, 12, 2, 60, 2}, {3, 3, 3, 21, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + ": " + std::to_string(c.kills) + " kills");
    Rebuild({{"Level", R"({"curLevel":)" + std::to_string(c.level) + "}"}});
    for (int k = 0; k < c.kills; ++k) Lv().AddCatchCnt(10010);
    EXPECT_EQ(Lv().GetCatch(), c.catchAfter);
    EXPECT_EQ(Silver(), c.silver);
    EXPECT_EQ(events.Count(CV_EventType::FlushCatchEnemyAward), static_cast<size_t>(c.awards));
    // CatchEnemy comes with every kill, paid or not, and after any bounty event, since the last
    // event carries the enemy id.
    EXPECT_EQ(events.Count(CV_EventType::CatchEnemy), static_cast<size_t>(c.kills));
    EXPECT_EQ(events.events().back().info, "10010");
    EXPECT_TRUE(Pending(DataEnum::Level));
  }
}

// Beating level 50 leaves the level at 50, sets the pass flag and adds one clear to the hall, 2 to
// 3. Below it the level just moves up. The kill counter, the rank upload and the save are the same
// in both cases.
TEST_F(LevelRules, TheLastBossClearsTheRunInsteadOfMovingOn) {
  struct Case {
    int level;
    bool pass;
    int after;
  };
  const Case cases[] = {{1, false, 2}, {49, false, 50}, {50, true, 50}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    Rebuild({{"Level", R"({"curLevel":)" + std::to_string(c.level) + R"(,"catchCnt":4})"}, {"ZhenWuDian", R"({"passLvCnt":2})"}});
    // A baseline, as the count is not reset between rows.
    const int uploads = fake().worldRankUploads;
    EXPECT_EQ(Lv().NextLevel(), c.after);
    EXPECT_EQ(Lv().GetCurLevel(), c.after);
    EXPECT_EQ(Lv().GetCatch(), 0);
    EXPECT_EQ(Lv().IsPassLv(), c.pass);
    EXPECT_EQ(Hall().GetPassLvCnt(), c.pass ? 3 : 2);
    EXPECT_EQ(events.Count(CV_EventType::FlushRed), c.pass ? 1u : 0u);
    EXPECT_EQ(fake().worldRankUploads, uploads + 1);
    EXPECT_TRUE(Pending(DataEnum::Level));
  }
}

TEST_F(LevelRules, EveryBossBeatenEndsTheTutorialWhateverItsStep) {
  // One tutorial not yet begun and one in the middle: both must jump to the id 100000, which
  // stands for the end.
  for (const char* guid : {R"({"id":0})", R"({"id":4,"isNew":false})"}) {
    SCOPED_TRACE(guid);
    Rebuild({{"Level", R"({"curLevel":3})"}, {"Guid", guid}});
    Lv().NextLevel();
    EXPECT_EQ(Module<Guid>(DataEnum::Guid).GetCurId(), 100000);
    EXPECT_TRUE(Pending(DataEnum::Guid));
  }
}

// Each earlier clear counts 50 levels and the current run adds the levels already beaten: 2 x 50 +
// 6 = 106 at level 7, and 2 x 50 + 49 = 149 at level 50. After the third clear the run is in the
// clear count, so 3 x 50 = 150 and nothing is added for level 50.
TEST_F(LevelRules, TheAllPassCountAddsAWholeLadderPerEarlierClear) {
  Rebuild({{"Level", R"({"curLevel":7})"}, {"ZhenWuDian", R"({"passLvCnt":2})"}});
  EXPECT_EQ(Lv().GetAllPassLevel(), 106);
  Rebuild({{"Level", R"({"curLevel":50})"}, {"ZhenWuDian", R"({"passLvCnt":2})"}});
  EXPECT_EQ(Lv().GetAllPassLevel(), 149);
  Lv().NextLevel();  // the third clear
  EXPECT_EQ(Lv().GetAllPassLevel(), 150);
}

TEST_F(LevelRules, TheBackgroundIsClampedAdvancesAfterElevenToOneAndARebirthShowsTheNext) {
  struct Case {
    int stored, shown, next, afterRebirth;
  };
  // Showing clamps the stored id to 1..11, but the advance starts from the stored value: 0 is
  // shown as 1 and also advances to 1, while 11 and 15 wrap round to 1.
  const Case cases[] = {{0, 1, 1, 1}, {15, 11, 1, 1}, {11, 11, 1, 1}, {3, 3, 4, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    Rebuild({{"Level", R"({"curLevel":9,"isPassLv":true,"fightBgId":)" + std::to_string(c.stored) + "}"}});
    EXPECT_EQ(Lv().GetFightBGId(), c.shown);
    Lv().NextFightBGId();
    EXPECT_EQ(Lv().GetFightBGId(), c.next);
    // Changing the background does not ask for a save by itself.
    EXPECT_FALSE(Pending(DataEnum::Level));
    Lv().ResetBGId();
    EXPECT_EQ(Lv().GetFightBGId(), 1);
    // Planted again because the steps above moved the background, and the rebirth has to advance
    // from the stored value.
    Rebuild({{"Level", R"({"curLevel":9,"isPassLv":true,"catchCnt":2,"fightBgId":)" + std::to_string(c.stored) + "}"}});
    Lv().Restart();
    EXPECT_EQ(Lv().GetFightBGId(), c.afterRebirth);
    EXPECT_EQ(Lv().GetCurLevel(), 1);
    EXPECT_EQ(Lv().GetCatch(), 0);
    EXPECT_FALSE(Lv().IsPassLv());
    EXPECT_TRUE(Pending(DataEnum::Level));
  }
}

// ---- missions

TEST_F(LevelRules, TheLastMissionFinishesTheChainKeepsItsIdAndIsReported) {
  Rebuild({{"Mission", R"({"curMissionId":101,"curMissionTarValue":4})"}});
  Missions().NextMission();
  EXPECT_EQ(Missions().GetCurMissionId(), 102);
  EXPECT_EQ(Missions().GetTarValue(), 0);
  EXPECT_FALSE(Missions()._Data.isAllFinish);
  // Gives the last mission some progress, so that its reset to 0 can be seen.
  Missions().SetTarValue(3);
  Missions().NextMission();
  EXPECT_EQ(Missions().GetCurMissionId(), 102);
  EXPECT_EQ(Missions().GetTarValue(), 0);
  EXPECT_TRUE(Missions()._Data.isAllFinish);
  EXPECT_TRUE(Missions().CheckMissionDone());
  EXPECT_EQ(fake().eventRecords, (std::vector<std::string>{"main_mission_101", "main_mission_102"}));
  EXPECT_EQ(fake().guanqiaPoints, (std::vector<std::string>{"101 1 0", "102 1 0"}));
  EXPECT_TRUE(Pending(DataEnum::Mission));
}

TEST_F(LevelRules, AFirstKillCreatesItsCounter) {
  Rebuild({});
  EXPECT_EQ(Missions().GetDefeatValue(10010), 0);
  Missions().AddDefeatValue(10010);
  Missions().AddDefeatValue(10010);
  Missions().AddDefeatValue(20010);
  EXPECT_EQ(Missions().GetDefeatValue(10010), 2);
  EXPECT_EQ(Missions().GetDefeatValue(20010), 1);
  // Writes the counters to the store, which both the text check and the reload below read from.
  Flush();
  EXPECT_NE(fake().stored.at("Mission").find(R"("defeatProgress":[{"enemyId":10010,"progress":2},{"enemyId":20010,"progress":1}])"),
            std::string::npos);
  // The counters are read back into the map.
  PlayerData::ResetAllInit();
  EXPECT_EQ(Missions().GetDefeatValue(10010), 2);
}

// The dot needs a mission bar on screen, a met condition and an unfinished chain. The test turns
// each of them off in turn while the others allow it.
TEST_F(LevelRules, TheRedDotFollowsTheMissionBarAndAFinishedChain) {
  Rebuild({});
  bool met = true;
  // Captures by reference, so changing met below changes the hook's answer without installing it
  // again.
  DataHooks::CheckCurMissionCondition.Install([&] { return met; });
  EXPECT_FALSE(Missions().CheckRed("any"));  // no mission bar
  DataHooks::IsMissionBarPresent.Install([] { return true; });
  EXPECT_TRUE(Missions().CheckRed("any"));
  EXPECT_TRUE(Missions().RunRed("any"));
  met = false;
  EXPECT_FALSE(Missions().CheckRed("any"));
  met = true;
  Missions().SetAllFinishState(true);
  // The finished flag counts only on the last mission. With an id that still has a successor it
  // would be dropped, as the next test shows.
  Missions()._Data.curMissionId = 102;
  EXPECT_FALSE(Missions().CheckRed("any"));
}

// The save says finished at 101, but the table goes on to 102. The check therefore also writes: it
// answers false and clears the flag, so the chain can continue.
TEST_F(LevelRules, AFinishedChainThatGrewReadsUnfinishedAndDropsItsFlag) {
  Rebuild({{"Mission", R"({"curMissionId":101,"isAllFinish":true})"}});
  EXPECT_FALSE(Missions().CheckMissionDone());
  EXPECT_FALSE(Missions()._Data.isAllFinish);
}

}  // namespace
