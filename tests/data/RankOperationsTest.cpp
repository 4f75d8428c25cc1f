// The "player" operations of the rankings and the trial bosses, run through the script runner
// as a headless run does, on the fixture tables of tests/fixtures/data/rank.
#include <gtest/gtest.h>

#include <sstream>

#include "data/Currency.h"
#include "data/PlayerRank.h"
#include "data/ShiLi.h"
#include "data/WuLinDaHui.h"
#include "data/ZJShiLian.h"
#include "engine/host/ScriptRunner.h"
#include "support/Harness.h"
#include "support/config/ConfigFixture.h"
#include "support/data/DataFixture.h"

namespace {
using testing_support::DataFixture;

class RankOperations : public DataFixture {
 protected:
  // Later folders replace tables of the same file name, so the rank tables win over the item
  // tables and those over the general ones. Throwing stops the test before it runs on half a
  // configuration.
  RankOperations() {
    auto tables = testing_support::FixtureTables("data/tables");
    for (auto& [file, text] : testing_support::FixtureTables("data/items")) tables[file] = text;
    for (auto& [file, text] : testing_support::FixtureTables("data/rank")) tables[file] = text;
    if (!testing_support::LoadConfigTables(tables)) throw std::runtime_error("the rank tables did not load");
  }
  // Each call has its own runner, and one BeforeFrame() is enough to run all the lines of the
  // text. The error count is overwritten, not added up, so it speaks for the latest call only.
  std::string Run(const std::string& text) {
    engine::ScriptRunner runner;
    std::ostringstream out;
    runner.SetOutput(&out);
    runner.LoadText(text);
    runner.BeforeFrame(1.0f / 60);
    errors = runner.errorCount();
    return out.str();
  }
  testing_support::Harness h{testing_support::HarnessOptions{testing_support::FixturePath("data/items")}};
  int errors = 0;
};

TEST_F(RankOperations, EachOperationRunsOnTheModulesAndPrintsWhatItAnswers) {
  // Tuesday: the reward day of boss 10010, whose board pays ranks 1 to 10.
  fake().now = DateTime(2024, 3, 5, 9);
  fake().worldRank.me = RankItemData{250, 3, {}};
  fake().shiLianRanks[10010].me = RankItemData{2, 5000, {}};
  Build();
  PlayerData::Instance().CtorLastCheck();
  // Both rankings are downloaded before the script runs, because the claims take the player's rank
  // from the last download and do not fetch one.
  PlayerData::GetDataForId<PlayerRank>(DataEnum::PlayerRank).LoadWorldRankData(nullptr);
  PlayerData::GetDataForId<ZJShiLian>(DataEnum::ZJShiLian).LoadRankData(10010, nullptr, 1, 100);
  const std::string out = Run(
      "player ZJShiLian.SetBossHurt 10010 5000\n"
      "player ZJShiLian.SetBossHurt 10010 9223372036854775807\n"
      "player ZJShiLian.SetBossHurt 10010 5000\n"
      "player ShiLi.SetMyDiQuId 3\n"
      "player ShiLi.CheckClean\n"
      "player WuLinDaHui.CheckClean\n"
      "player PlayerRank.ExecuteGetRankReward\n"
      "player PlayerRank.ExecuteGetRankReward\n"
      "player ZJShiLian.ExecuteGetRankReward 10010\n"
      "player ZJShiLian.ExecuteGetRankReward 10010\n");
  EXPECT_EQ(errors, 0);
  // Ten commands print seven lines: setting the region and the two CheckClean operations answer
  // nothing. The third SetBossHurt is false because 5000 is below the best left by the second.
  EXPECT_EQ(out,
            "ZJShiLian.SetBossHurt true\n"
            "ZJShiLian.SetBossHurt true\n"
            "ZJShiLian.SetBossHurt false\n"
            "PlayerRank.ExecuteGetRankReward true\n"
            "PlayerRank.ExecuteGetRankReward false\n"
            "ZJShiLian.ExecuteGetRankReward true\n"
            "ZJShiLian.ExecuteGetRankReward false\n");
  EXPECT_EQ(Module<ShiLi>(DataEnum::ShiLi).GetMyDiQuId(), 3);
  EXPECT_FALSE(Module<ShiLi>(DataEnum::ShiLi).IsNeedCheckClean());
  EXPECT_GT(Module<ShiLi>(DataEnum::ShiLi)._Data.cleanTime, 0);
  EXPECT_FALSE(Module<WuLinDaHui>(DataEnum::WuLinDaHui).IsNeedCheckClean());
  EXPECT_GT(Module<WuLinDaHui>(DataEnum::WuLinDaHui)._Data.cleanTime, 0);
  // The claim paid the band of rank 2 and reset the best.
  EXPECT_EQ(PlayerData::GetCurrency().GetValue(6), 10);
  // The best before the claim was 922337203685477580, the cap for the largest 64-bit input, so
  // zero can only come from the claim.
  EXPECT_EQ(Module<ZJShiLian>(DataEnum::ZJShiLian).GetBossHurt(10010), 0);
}

TEST_F(RankOperations, BadArgumentsFailTheLine) {
  Build();
  // The rows cover a missing argument, a number not written as a plain integer, one beyond 64
  // bits, and arguments given to operations that take none.
  for (const char* bad : {"player ZJShiLian.SetBossHurt 10010", "player ZJShiLian.SetBossHurt 10010 1e3",
                          "player ZJShiLian.SetBossHurt 10010 99999999999999999999", "player ShiLi.SetMyDiQuId",
                          "player ShiLi.CheckClean 1", "player WuLinDaHui.CheckClean now",
                          "player PlayerRank.ExecuteGetRankReward 1", "player ZJShiLian.ExecuteGetRankReward"}) {
    // The printed text is dropped, as only the error count matters; it starts again with each
    // call, so the expected value stays 1.
    Run(bad);
    EXPECT_EQ(errors, 1) << bad;
  }
}

}  // namespace
