// The data layer's script commands, run through the script runner as a headless run does.
#include <gtest/gtest.h>

#include <sstream>

#include "core/TimeTool.h"
#include "data/DataAutomation.h"
#include "engine/host/ScriptRunner.h"
#include "support/data/DataFixture.h"
#include "support/Harness.h"

namespace {
using testing_support::DataFixture;
using testing_support::GoldenDocument;
using testing_support::ModuleKeys;

// Each call of Run makes a new runner, so two calls share no runner state, only what the commands
// left in the player data and the platform singleton.
class PlayerCommands : public DataFixture {
 protected:
  // The override sits on the PlatformMgr singleton, which outlives the fixture, so a clock left
  // there would reach the next test.
  ~PlayerCommands() override { PlatformMgr::Instance().clockOverride = nullptr; }
  // Runs the script's lines that need no waiting; answers what they printed.
  std::string Run(const std::string& text) {
    engine::ScriptRunner runner;
    std::ostringstream out;
    runner.SetOutput(&out);
    runner.LoadText(text);
    runner.BeforeFrame(1.0f / 60);
    // The count is overwritten, not added to: after several calls it speaks for the last one
    // alone.
    errors = runner.errorCount();
    return out.str();
  }
  static std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
  }

  testing_support::Harness h;
  int errors = 0;
};

TEST_F(PlayerCommands, SavesWritesThePendingDocumentsAndPrintsEveryKeyInRegistrationOrder) {
  Build();
  std::vector<std::string> expected;
  for (const auto& key : ModuleKeys()) expected.push_back("save " + key + " " + GoldenDocument(key));
  // EnterCnt is not one of the module keys, so its line is expected after theirs, with "none"
  // while nothing is stored for it.
  expected.push_back("none EnterCnt");
  EXPECT_EQ(Lines(Run("player saves")), expected);
  EXPECT_EQ(errors, 0);
  // One write per module and no more: printing the missing EnterCnt must not store it.
  EXPECT_EQ(fake().writes.size(), ModuleKeys().size());
  EXPECT_EQ(Lines(Run("player saves Bag Guid")),
            (std::vector<std::string>{"save Bag " + GoldenDocument("Bag"), "save Guid " + GoldenDocument("Guid"),
                                      "none EnterCnt"}));
}

TEST_F(PlayerCommands, AfterClearingTheDefaultsAndAnEmptyEnterCntArePrintedWithTheKeptAsideCopies) {
  PlantGoldens();
  // The level of 12 must be gone after the clear, while the Guid text, which does not parse, must
  // survive under a key of its own.
  Plant({{"Level", R"({"curLevel":12})"}, {"Guid", "[damaged]"}});
  Build();
  testing_support::RandomScript again({0.5f});
  std::vector<std::string> lines = Lines(Run("player PlayerData.ClearData\nplayer saves"));
  const size_t n = ModuleKeys().size();
  // Later lines index up to n + 1, so a wrong count has to stop the test here.
  ASSERT_EQ(lines.size(), n + 2);
  for (size_t i = 0; i < n; ++i) EXPECT_EQ(lines[i], "save " + ModuleKeys()[i] + " " + GoldenDocument(ModuleKeys()[i]));
  // Nothing follows the key: the entry now exists but is empty, unlike the "none" of a key that
  // was never stored.
  EXPECT_EQ(lines[n], "save EnterCnt");
  EXPECT_EQ(lines[n + 1], "save Guid_unreadable_1 [damaged]");
}

TEST_F(PlayerCommands, TheClockStartsAtItsTextAndMovesOn) {
  Run("player clock 3/8/2024 11:59:00 PM\nplayer clock +61");
  EXPECT_EQ(errors, 0);
  // Both lines run before the same frame, so no time passes between them: 11:59:00 PM and 61
  // seconds give 12:00:01 AM on the next day.
  EXPECT_EQ(TimeTool::TimeToStr(PlatformMgr::NowTime()), "3/9/2024 12:00:01 AM");
  h.Run(2.0, 0.5f);
  EXPECT_EQ(TimeTool::TimeToStr(PlatformMgr::NowTime()), "3/9/2024 12:00:03 AM");
}

TEST_F(PlayerCommands, ABadCommandFailsItsLine) {
  Run("player saves");  // before the boot built the registry
  EXPECT_EQ(errors, 1);
  // The failed command must not create the registry as a side effect.
  EXPECT_FALSE(PlayerData::HasInstance());
  Build();
  for (const char* bad : {"player", "player nothing", "player saves NoSuchKey", "player clock soon", "player clock +x",
                          "player PlayerData.ClearData now"}) {
    // A fresh runner counts from zero, so the 1 expected below belongs to this line alone.
    Run(bad);
    EXPECT_EQ(errors, 1) << bad;
  }
}

TEST_F(PlayerCommands, TheRegistrysOperationsRunItsSequences) {
  Build();
  // Build leaves the post-load pass undone; CtorLastCheck below runs it and turns the answer to
  // true.
  EXPECT_EQ(Run("player PlayerData.IsAllReady"), "PlayerData.IsAllReady false\n");
  Run("player PlayerData.CtorLastCheck");
  EXPECT_EQ(errors, 0);
  EXPECT_EQ(Run("player PlayerData.IsAllReady"), "PlayerData.IsAllReady true\n");
}

}  // namespace
