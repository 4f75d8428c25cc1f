// The "player" operations of the counters, unlocks, adverts, shares, settings, tutorial step,
// sign-in and launch rewards, run through the script runner as a headless run does.
#include <gtest/gtest.h>

#include <sstream>

#include "data/Setup.h"
#include "engine/host/ScriptRunner.h"
#include "support/data/DataFixture.h"

namespace {
using testing_support::DataFixture;

// Feeds text commands to a script runner and checks the printed answers, the error count and what
// the modules and the fake platform hold afterwards. Each Run creates a new runner, while the
// modules set up by Build keep their state, so later commands see what earlier ones changed. Build
// comes first in each test. Run returns the printed text and overwrites errors with the count of
// that run alone.
class DayOperations : public DataFixture {
 protected:
  std::string Run(const std::string& text) {
    engine::ScriptRunner runner;
    std::ostringstream out;
    runner.SetOutput(&out);
    runner.LoadText(text);
    // One frame is enough for a whole script here: the thirteen lines of the first test are all
    // answered within it.
    runner.BeforeFrame(1.0f / 60);
    errors = runner.errorCount();
    return out.str();
  }
  int errors = 0;
};

TEST_F(DayOperations, EachOperationRunsOnTheModulesAndPrintsWhatItAnswers) {
  Build();
  // FinishValue and SetMuisc print nothing, so thirteen commands give eleven lines. Counters 3 and
  // 2 are read only after the advert and the share have run.
  const std::string out = Run(
      "player Xianzhi.FinishValue 8 2\n"
      "player Xianzhi.GetXianzhiValue 8\n"
      "player SystemOpen.IsOpen 3\n"
      "player SystemOpen.IsOpen 99\n"
      "player AdsFinishData.PlayAds ads_shop_upgrade\n"
      "player Share.GotoShare\n"
      "player Xianzhi.GetXianzhiValue 3\n"
      "player Xianzhi.GetXianzhiValue 2\n"
      "player Setup.SetMuisc 0\n"
      "player Guid.NextId\n"
      "player Qitiandenglu.GetAward\n"
      "player Qitiandenglu.GetAward\n"
      "player Cebianlan.GetAward\n");
  EXPECT_EQ(errors, 0);
  EXPECT_EQ(out,
            "Xianzhi.GetXianzhiValue 2\n"
            "SystemOpen.IsOpen false\n"
            "SystemOpen.IsOpen true\n"
            "AdsFinishData.PlayAds done\n"
            "Share.GotoShare done\n"
            "Xianzhi.GetXianzhiValue 1\n"
            "Xianzhi.GetXianzhiValue 1\n"
            "Guid.NextId 1\n"
            "Qitiandenglu.GetAward true\n"
            "Qitiandenglu.GetAward false\n"
            "Cebianlan.GetAward true\n");
  EXPECT_FALSE(PlayerData::GetDataForId<::Setup>(DataEnum::Setup).IsMuisc());
  EXPECT_EQ(fake().adsPlacements, std::vector<std::string>{"ads_shop_upgrade"});
}

TEST_F(DayOperations, AnAdvertThePlatformHoldsBackAnswersWaiting) {
  Build();
  fake().adsAnswer = FakePlatform::Answer::Later;
  EXPECT_EQ(Run("player AdsFinishData.PlayAds ads_duiJue"), "AdsFinishData.PlayAds waiting\n");
  EXPECT_EQ(fake().HeldAnswers(), 1u);
}

TEST_F(DayOperations, BadArgumentsFailTheLine) {
  Build();
  for (const char* bad : {"player Xianzhi.FinishValue 8", "player Xianzhi.FinishValue x 1", "player Xianzhi.GetXianzhiValue",
                          "player SystemOpen.IsOpen 1.5", "player Setup.SetMuisc 2", "player Guid.NextId 3",
                          "player AdsFinishData.PlayAds"}) {
    // The new runner starts its count again, so 1 means that this line alone failed.
    Run(bad);
    EXPECT_EQ(errors, 1) << bad;
  }
}

}  // namespace
