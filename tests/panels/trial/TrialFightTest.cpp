// The trial fight display and its result: the wait before the fight, the damage text, the two
// ways the fight ends (once), the upload and the rank read back, and leaving the fight.
#include "TrialWorld.h"
#include "battle/EnemyCreator.h"
#include "battle/ShiLianBossAddin.h"
#include "core/CountingTimeBox.h"
#include "core/UIOpenPanelMgr.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "support/core/FakePlatform.h"

namespace trial_test {
namespace {

const std::string D = kDisplay;
// This best needs 64 bits. The test that stores it relies on a fight never reaching it, because a
// higher score would replace the best and raise the new-hurt flag.
constexpr int64_t kBigBest = 1000000000000LL;
const std::string R = std::string(kResult) + "/Root";
constexpr const char* kConfirm = "Canvas/DailogPanel/Bg/ConfirmBtn";

// Construction only enters the scene. No fight is running until a test calls Start, so a test can
// first seed a stored best or a ranking.
class TrialFight : public TrialWorld {
 protected:
  TrialFight() { Enter(); }

  // Starts Monday's trial as the boss page does and runs until the display has the boss.
  ShiLianBossAddin* Start(int boss = kSword) {
    fightMgr()->StartShiLianFight(boss);
    // The outcome of this wait is not checked here. If the boss has not appeared within the limit,
    // Unit() gives null, which is why callers assert the returned pointer first.
    h.StepUntil([&] { return Display() && Display()->actor.get(); }, 10);
    return Unit();
  }
  ShiLianBossAddin* Unit() const { return Display() ? Display()->actor.get() : nullptr; }
  // Counts exact clip names over everything recorded so far, so a clip that may have played
  // earlier must be compared with a count taken before the action.
  int Count(const std::string& clip) const {
    int n = 0;
    for (const auto& s : sounds()) n += s == clip;
    return n;
  }
  // Stops with false at the first step that fails: the button, the dialog appearing, or the
  // confirm tap. The dialog opens under the canvas, not under the display.
  bool Surrender() {
    if (!Tap(D + "/btnTouXiang")) return false;
    if (!WaitFor(kConfirm)) return false;
    return Tap(kConfirm);
  }
  // Reads the display without a null check, so call it only after Start has returned a unit.
  bool Running() const { return Display()->timeBox->isStart; }
};

TEST_F(TrialFight, TheFightWaitsTwoAndAHalfUnscaledSecondsThenCountsDownAndResumes) {
  ShiLianBossAddin* unit = Start();
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(TextOf(D + "/txtName"), "剑尊");
  EXPECT_EQ(TextOf(D + "/desc"), "剑尊之述");
  EXPECT_FALSE(Running());
  EXPECT_TRUE(fightMgr()->isPauseGame);
  // The wait runs on unscaled time: a stopped game clock does not hold it up.
  engine::Time::SetTimeScale(0);
  // 2.3 seconds stay short of the 2.5 second wait and the next 0.3 bring the total to 2.6, so the
  // start is pinned between the two checks.
  Run(2.3f);
  EXPECT_FALSE(Running());
  Run(0.3f);
  engine::Time::SetTimeScale(1);
  EXPECT_TRUE(Running());
  EXPECT_FALSE(fightMgr()->isPauseGame);
}

TEST_F(TrialFight, TheDamageTextFollowsTheUnitEveryFifthOfASecond) {
  ShiLianBossAddin* unit = Start();
  ASSERT_NE(unit, nullptr);
  fightMgr()->PauseGame();  // the hero's own hits would move the total
  // The timer counts down, so setting it restarts a full interval: after 0.1 the old text must
  // still stand, and after 0.22 in total the new one must show.
  Display()->refreshTimer = 0.2f;
  unit->totalHurt = 777;
  Run(0.1f);
  EXPECT_EQ(TextOf(D + "/HurtBox/txtHurt"), "0");
  Run(0.12f);
  EXPECT_EQ(TextOf(D + "/HurtBox/txtHurt"), "777");
}

TEST_F(TrialFight, ASurrenderInTheWaitScoresNothingAndNeverStartsTheFight) {
  // An older best of 500 makes an overwrite visible: if the surrender's 0 were stored, the later
  // check would no longer find 500.
  trial().SetBossHurt(kSword, 500);
  ShiLianBossAddin* unit = Start();
  ASSERT_NE(unit, nullptr);
  ASSERT_TRUE(Surrender());
  EXPECT_TRUE(Display()->isStop);
  EXPECT_FALSE(Display()->isNewHurt);
  EXPECT_EQ(Obj(D + "/btnTouXiang"), nullptr);
  // Six seconds go well past the 2.5 second wait, so a start that was still pending after the
  // surrender would have fired by now.
  Run(6);
  EXPECT_FALSE(Running()) << "the countdown never ran";
  EXPECT_TRUE(fightMgr()->isPauseGame) << "the hero never resumed";
  EXPECT_EQ(unit->TotalHurt(), 0);
  EXPECT_EQ(trial().GetBossHurt(kSword), 500) << "the older best stays";
  ASSERT_TRUE(WaitFor(R));
  EXPECT_EQ(TextOf(R + "/txtHurt"), "0");
  EXPECT_EQ(Obj(R + "/newHurtFlag"), nullptr);
  // The upload happens once even though the fight set no new best.
  EXPECT_EQ(fake().rankUploads, std::vector<std::string>{"SetZJShiLianRank 10010"});
}

TEST_F(TrialFight, ASurrenderConfirmedAfterTheCountdownEndedChangesNothing) {
  ShiLianBossAddin* unit = Start();
  ASSERT_NE(unit, nullptr);
  Run(3);
  ASSERT_TRUE(Running());
  // The dialog opens during the fight and is confirmed only after the time is up.
  ASSERT_TRUE(Tap(D + "/btnTouXiang"));
  ASSERT_TRUE(WaitFor(kConfirm));
  // The open dialog does not hold the fight up: the time runs out behind it and the result is
  // recorded before the confirm tap.
  Run(10);
  ASSERT_TRUE(Display()->isStop);
  const int64_t score = unit->TotalHurt();
  ASSERT_GT(score, 0);
  EXPECT_TRUE(Display()->isNewHurt);
  ASSERT_TRUE(Tap(kConfirm));
  Run(6);
  EXPECT_TRUE(Display()->isNewHurt) << "a second record would answer false over the new best";
  EXPECT_EQ(trial().GetBossHurt(kSword), score);
  EXPECT_EQ(Count("trial_dazhao"), 1) << "one finishing move";
  EXPECT_EQ(Count("win"), 1);
  ASSERT_TRUE(WaitFor(R));
  EXPECT_NE(Obj(R + "/newHurtFlag"), nullptr);
  EXPECT_EQ(TextOf(R + "/txtHurt"), std::to_string(score));
}

TEST_F(TrialFight, AFightBelowTheBestShowsNoFlagAndTheRankOfTheStoredBest) {
  trial().SetBossHurt(kSword, kBigBest);
  RankData board;
  board.me = RankItemData{};
  board.me->rank = 7;
  board.me->score = kBigBest;
  fake().shiLianRanks[kSword] = board;
  ASSERT_NE(Start(), nullptr);
  ASSERT_TRUE(h.StepUntil([&] { return Result() != nullptr; }, 30));
  toasts.clear();  // the fight's own (critical-rate) toasts
  // Frames are stepped here instead of seconds, so that the half second between upload and
  // download has not passed when the placeholder rank is checked.
  Frames(2);
  EXPECT_EQ(Obj(R + "/newHurtFlag"), nullptr);
  EXPECT_EQ(trial().GetBossHurt(kSword), kBigBest);
  EXPECT_EQ(fake().rankUploads, std::vector<std::string>{"SetZJShiLianRank 10010"});
  EXPECT_EQ(TextOf(R + "/txtRank"), "----");
  EXPECT_TRUE(fake().rankDownloads.empty()) << "the ranks are read half a second after the upload";
  Run(0.6f);
  EXPECT_EQ(fake().rankDownloads, std::vector<std::string>{"GetZJShiLianRank 10010 1 3"});
  EXPECT_EQ(TextOf(R + "/txtRank"), "7");
  EXPECT_TRUE(toasts.empty()) << testing::PrintToString(toasts);
}

// The toasts field lists what may appear after the result panel opens, because the test clears the
// earlier ones.
struct RankReply {
  const char* name;
  FakePlatform::RankAnswer answer;
  bool withMe;
  std::string rank;
  std::vector<std::string> toasts;
};

class TrialRankReply : public TrialFight, public ::testing::WithParamInterface<RankReply> {};

TEST_P(TrialRankReply, TheRankShowsOnlyFromARankingWithThePlayersRow) {
  const RankReply& c = GetParam();
  RankData board;
  // Without the player's row the board is still stored, but its me stays unset. That separates a
  // ranking lacking the player from no ranking at all.
  if (c.withMe) {
    board.me = RankItemData{};
    board.me->rank = 12;
  }
  fake().shiLianRanks[kSword] = board;
  fake().rankAnswer = c.answer;
  ASSERT_NE(Start(), nullptr);
  Run(13);
  ASSERT_TRUE(h.StepUntil([&] { return Result() != nullptr; }, 30));
  toasts.clear();  // the fight's own (critical-rate) toasts
  // One second covers the half-second delay before the ranks are read, so an answer given at once
  // has been shown by the checks below.
  Run(1);
  EXPECT_EQ(TextOf(R + "/txtRank"), c.rank);
  EXPECT_EQ(toasts, c.toasts) << testing::PrintToString(toasts);
  EXPECT_EQ(Obj(R + "/loading"), nullptr) << "the upload always answers";
}

// A missing row and a missing ranking end alike, with the placeholder and one toast. An answer
// that never comes leaves the placeholder without a toast, even though the board holds the player
// at 12.
INSTANTIATE_TEST_SUITE_P(
    Replies, TrialRankReply,
    ::testing::Values(RankReply{"WithMe", FakePlatform::RankAnswer::AtOnce, true, "12", {}},
                      RankReply{"WithoutMe", FakePlatform::RankAnswer::AtOnce, false, "----", {"get_web_data_fail_tip"}},
                      RankReply{"NoRanking", FakePlatform::RankAnswer::None, false, "----", {"get_web_data_fail_tip"}},
                      RankReply{"Never", FakePlatform::RankAnswer::Never, true, "----", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrialFight, ClosingTheResultLeavesTheFightOnceAndTheLevelsMonsterComesBack) {
  ASSERT_NE(Start(), nullptr);
  Run(13);
  ASSERT_TRUE(WaitFor(R));
  // The music may have played already, so the check below compares against this count instead of
  // expecting exactly one.
  const int bgm = Count("BGM");
  UIZJShiLianFightResultPanel* result = Result();
  ASSERT_NE(result, nullptr);
  // The two calls come with no frame between them. The second must do nothing, or the music would
  // restart twice and the count would rise by 2.
  result->OnClose();
  result->OnClose();
  Frames(10);
  EXPECT_EQ(Count("BGM"), bgm + 1);
  ASSERT_TRUE(h.StepUntil(
      [&] {
        // The current enemy can be null during the change, and the trial boss is an EnemyAddin
        // too, so only a non-null enemy that fails the cast counts as the level's monster.
        EnemyAddin* e = fightMgr()->GetEnemyCreator()->curEnemy.get();
        return e && !dynamic_cast<ShiLianBossAddin*>(e);
      },
      10));
  EXPECT_EQ(Obj(kDisplay), nullptr);
  EXPECT_EQ(Obj(kResult), nullptr);
}

}  // namespace
}  // namespace trial_test
