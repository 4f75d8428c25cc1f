// The duel panel on the fixture's battlefield: the search and its cancel, the opponent's
// figures from the hero's, the duel spent at the fighters' set-up, the match view's exit, the
// bar, the skip button and the skip, the slow-motion finish, surrender, and an end that runs
// once. Every draw before the fight is scripted; the hero's Power is 1000.
#include <cmath>

#include "DuelWorld.h"
#include <algorithm>

#include "battle/BattleHooks.h"
#include "battle/EnemyAddin.h"
#include "battle/EnemyCreator.h"
#include "config/HelperMgr.h"
#include "config/EquipmentHelper.h"
#include "config/WuXueHelper.h"
#include "core/EventManager.h"
#include "data/WuXue.h"
#include "data/ZhenWuDian.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"

namespace duel_test {
namespace {

const std::string kMatch = std::string(kFightPanel) + "/Match";
const std::string kFightView = std::string(kFightPanel) + "/Fight";

// The draws of a search of `cd` s and an opponent of a White hero: power at `harm` % (below the
// hero's, so no quality roll draws), the one White art and the one White sword, a win-rate
// offset of `winOffset`, critical +2000 and speed +10 %.
std::deque<float> Draws(int cd = 1, int harm = -10, float winOffset = 0) {
  return {Pick(cd, 1, 3), Pick(harm, -10, 10), 0.5f, 0.5f, Real(winOffset, -15, 15), Real(2000, -2000, 2000), Pick(10, -10, 10)};
}

class DuelFight : public DuelWorld {
 protected:
  explicit DuelFight(const std::map<std::string, std::string>& docs = {}) : DuelWorld(docs) {
    Enter();
    SetPower(1000);
  }
  // The panel opened with `draws` scripted, and the frames until the search has ended.
  UIDuiJueFightPanel* Matched(std::deque<float> draws = Draws()) {
    Script(std::move(draws));
    UIDuiJueFightPanel* p = OpenFight();
    for (int i = 0; i < 400 && p && p->findingTargetTimer < p->findingCD; ++i) Frames(1);
    return p;
  }
  bool MatchShown() { return Active(kMatch); }
  // Frames until something is at `path` (a panel that loads), at most half a second.
  bool WaitFor(const std::string& path) {
    for (int i = 0; i < 30 && !Active(path); ++i) Frames(1);
    return Active(path);
  }
  static float Round4(float v) { return std::round(v * 10000) / 10000; }
};

TEST_F(DuelFight, TheSearchLastsOneToThreeScaledSecondsAndCancelSpendsNothing) {
  for (int cd : {1, 2, 3}) {
    SCOPED_TRACE(testing::Message() << cd << " s");
    Script(Draws(cd));
    UIDuiJueFightPanel* p = OpenFight();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->findingCD, cd);
    Run(0.5f);
    EXPECT_EQ(TextOf(kMatch + "/Enemy/Finding/txtFindingTime"), "1秒");
    // A frozen game holds the search.
    engine::Time::SetTimeScale(0);
    Run(5);
    engine::Time::SetTimeScale(1);
    Run(static_cast<float>(cd) - 0.6f);
    EXPECT_TRUE(Active(kMatch + "/Enemy/Finding")) << "still searching";
    EXPECT_TRUE(Active(kMatch + "/btnCancel"));
    EXPECT_EQ(duel().GetTotalCnt(), 0);
    // Cancel: the panel closes and the search stops, so nothing is spent even after it.
    ASSERT_TRUE(Tap(kMatch + "/btnCancel"));
    Run(3);
    EXPECT_FALSE(Fight());
    EXPECT_EQ(duel().GetTotalCnt(), 0);
    EXPECT_EQ(duel().GetReleaseFreeDuiJueCnt(), 3);
  }
}

TEST_F(DuelFight, TheMatchShowsBothSidesAndTheDuelIsSpentWhenTheFightersAreSetUp) {
  UIDuiJueFightPanel* p = Matched(Draws(1, -10, 7.5f));
  ASSERT_TRUE(p);
  EXPECT_FALSE(Active(kMatch + "/btnCancel"));
  EXPECT_FALSE(Active(kMatch + "/Enemy/Finding"));
  EXPECT_TRUE(Active(kMatch + "/Enemy/Info"));
  const std::string art = HelperMgr::Get<WuXueHelper>().GetColorName(30010, true);
  EXPECT_EQ(TextOf(kMatch + "/Me/txtMyWuXue"), "武学：" + art);
  EXPECT_EQ(TextOf(kMatch + "/Me/txtWinRatio"), "胜率：0.0%");
  EXPECT_EQ(TextOf(kMatch + "/Enemy/Info/txtEnemyWuXue"), "武学：" + art);
  EXPECT_EQ(TextOf(kMatch + "/Enemy/Info/txtEnemyWeapon"), "兵器：" + HelperMgr::Get<EquipmentHelper>().GetColorName(100, true));
  // Before the first duel the opponent's rate is the offset alone.
  EXPECT_EQ(TextOf(kMatch + "/Enemy/Info/txtEnemyWinRatio"), "胜率：7.5%");
  EXPECT_EQ(p->enemyPower, 900);
  EXPECT_EQ(p->enemyEquipId, 100);
  EXPECT_FLOAT_EQ(p->enemyCriticalRatio, 0.06f);
  EXPECT_FLOAT_EQ(p->enemyFrame, 5.5f);
  EXPECT_FLOAT_EQ(p->countCD, 10);
  // One duel, spent when the fighters are set up; the battle is in duel mode.
  EXPECT_EQ(duel().GetTotalCnt(), 1);
  EXPECT_EQ(duel().GetReleaseFreeDuiJueCnt(), 2);
  EXPECT_TRUE(p->IsSurrenderOpen());
  ASSERT_TRUE(p->Me && p->Enemy);
  EXPECT_EQ(p->Me->transform()->parent(), fightMgr()->GetZhujuePos());
  EXPECT_EQ(p->Enemy->transform()->parent(), fightMgr()->GetEnemyPos());
  EXPECT_EQ(fightMgr()->GetEnemyCreator()->curEnemy.get(), nullptr) << "the level's monster was removed";
  EXPECT_EQ(TextOf(kFightView + "/txtFightTime"), "0.0秒");
  EXPECT_EQ(TextOf(kFightView + "/txtMyDamage"), "0");
  EXPECT_FLOAT_EQ(p->DamageBar->sizeDelta.x, 323);
  // The fight's speed and critical lines, once both fighters are ready.
  ASSERT_TRUE(RunUntilStarted());
  EXPECT_EQ(TextOf(kFightView + "/Me/txtFrame"), "5.0次/秒");
  EXPECT_EQ(TextOf(kFightView + "/Enemy/txtFrame"), "6.0次/秒");  // the next qi level is shown
  EXPECT_EQ(TextOf(kFightView + "/Enemy/txtCritical"), "暴击率5.2%");
  EXPECT_EQ(TextOf(kFightView + "/Enemy/txtEnemyWuXue"), TextOf(kFightView + "/Me/txtMyWuXue"));
}

struct StreakCase {
  int failCnt;
  int32_t power;
  float critical, frame;
};

class DuelStreak : public DuelFight, public testing::WithParamInterface<StreakCase> {
 protected:
  DuelStreak()
      : DuelFight({{"DuiJue", R"({"totalCnt":5,"winCnt":0,"releaseDuiJueCnt":3,"releaseAdsDuiJueCnt":2,"releaseCHAddCnt":0,"continueFailCnt":)" +
                                  std::to_string(GetParam().failCnt) + "}"}}) {}
};

TEST_P(DuelStreak, TheConsolationAppliesFromTheThresholdToPowerCriticalAndSpeedTogether) {
  UIDuiJueFightPanel* p = Matched();
  ASSERT_TRUE(p);
  EXPECT_EQ(p->enemyPower, GetParam().power);
  EXPECT_FLOAT_EQ(Round4(p->enemyCriticalRatio), GetParam().critical);
  EXPECT_FLOAT_EQ(p->enemyFrame, GetParam().frame);
}

INSTANTIATE_TEST_SUITE_P(Streaks, DuelStreak,
                         testing::Values(StreakCase{2, 900, 0.06f, 5.5f},  // one below: nothing taken off
                                         StreakCase{3, 630, 0.054f, 4.4f}, StreakCase{7, 630, 0.054f, 4.4f}));

struct ArtCase {
  const char* name;
  const char* heroArt;  // the hero's active weapon art
  std::deque<float> opponent;  // the draws after the power's
  int art;
  int weapon;
};

class DuelArts : public DuelFight, public testing::WithParamInterface<ArtCase> {};

TEST_P(DuelArts, TheOpponentsArtComesFromTheRolledQualityAndItsWeaponSuitsTheArt) {
  const ArtCase& c = GetParam();
  Module<WuXue>(DataEnum::WuXue)._Data.equipWeaponWuXueId = std::stoi(c.heroArt);
  std::deque<float> draws = {Pick(1, 1, 3), Pick(c.heroArt == std::string("30060") ? -10 : 0, -10, 10)};
  for (float u : c.opponent) draws.push_back(u);
  UIDuiJueFightPanel* p = Matched(draws);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->enemyWuXueName, HelperMgr::Get<WuXueHelper>().GetColorName(c.art, true));
  EXPECT_EQ(p->enemyEquipId, c.weapon);
}

INSTANTIATE_TEST_SUITE_P(
    Arts, DuelArts,
    testing::Values(
        // Equal power counts as at least as strong: a White hero's roll draws in [1, 2].
        ArtCase{"equal power, Green sword art, Green sword", "30010", {Pick(2, 1, 2), 0.25f, Pick(2, 1, 2), 0.5f}, 30020, 5},
        ArtCase{"equal power, Green spear art, any spear", "30010", {Pick(2, 1, 2), 0.75f, Pick(2, 1, 2), 0.5f}, 20020, 4},
        ArtCase{"equal power, White stays", "30010", {Pick(1, 1, 2), 0.5f, Pick(1, 1, 2), 0.5f}, 30010, 100},
        // A Red hero against a weaker opponent meets Orange; a blade art without a blade
        // weapon fights with the default sword.
        ArtCase{"Red against weaker, Orange blade art", "30060", {0.75f}, 10050, 100},
        ArtCase{"Red against weaker, Orange sword art", "30060", {0.25f, 0.5f}, 30050, 100}),
    [](const testing::TestParamInfo<ArtCase>& i) {
      std::string n = i.param.name;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

struct ExitCase {
  const char* name;
  float secondReadyAt;  // after the match, unscaled; < 0: with the first
  float leavesAt;       // the fight starts 0.5 s after the view begins to leave
};

class DuelMatchExit : public DuelFight, public testing::WithParamInterface<ExitCase> {};

TEST_P(DuelMatchExit, TheMatchViewLeavesAtTwoSecondsOrAtTheFirstRecheckAfterTheSecondFighterIsReady) {
  const ExitCase& c = GetParam();
  if (c.secondReadyAt >= 0) HoldReadyAfter(1);
  UIDuiJueFightPanel* p = Matched();
  ASSERT_TRUE(p);
  float t = 0;
  bool loadingSeen = false;
  while (t < 8 && !p->isStart) {
    if (c.secondReadyAt >= 0 && t >= c.secondReadyAt && heldReports) ReleaseHeld();
    loadingSeen = loadingSeen || Active(kMatch + "/Loading");
    Frames(1);
    t += kFrame;
  }
  ASSERT_TRUE(p->isStart);
  EXPECT_NEAR(t, c.leavesAt + 0.5f, 0.1f);
  EXPECT_EQ(loadingSeen, c.secondReadyAt >= 0);
  EXPECT_FALSE(MatchShown());
}

INSTANTIATE_TEST_SUITE_P(Readiness, DuelMatchExit,
                         testing::Values(ExitCase{"both within 2 s", -1, 2.0f}, ExitCase{"the second at 3.3 s", 3.3f, 4.0f}));

TEST_F(DuelFight, AFighterThatNeverReportsReadyKeepsTheMatchViewButTheDuelCanBeSurrendered) {
  HoldReadyAfter(1);
  UIDuiJueFightPanel* p = Matched();
  ASSERT_TRUE(p);
  Run(6);
  EXPECT_FALSE(p->isStart);
  EXPECT_TRUE(Active(kMatch + "/Loading"));
  EXPECT_GT(p->checkStartTimer, 0) << "re-checked every second";
  ASSERT_TRUE(Tap(kFightView + "/btnFightFail"));
  ASSERT_TRUE(WaitFor("Canvas/DailogPanel/Bg/ConfirmBtn"));
  ASSERT_TRUE(Tap("Canvas/DailogPanel/Bg/ConfirmBtn"));
  ASSERT_TRUE(WaitFor(kResultPanel));
  EXPECT_TRUE(Active(std::string(kResultPanel) + "/Root/failFlag"));
  EXPECT_EQ(duel().GetContinueFailCnt(), 1);
  EXPECT_EQ(duel().GetTotalCnt(), 1);
  // The late fighter changes nothing any more.
  ReleaseHeld();
  Run(5);
  EXPECT_FALSE(p->isStart);
  EXPECT_EQ(duel().GetContinueFailCnt(), 1);
}

TEST_F(DuelFight, TheBarIsTheHerosShareOf646AndItsMarkerFollowsInATenth) {
  UIDuiJueFightPanel* p = Matched();
  ASSERT_TRUE(p && RunUntilStarted());
  p->Me->power = 0;  // the totals stay as set
  p->Enemy->SetPower(0);
  struct Case {
    int64_t me, enemy;
    float width;
  };
  for (const Case& c : {Case{0, 0, 323}, Case{50, 0, 646}, Case{80, 80, 323}, Case{0, 80, 0}, Case{150, 100, 484.5f}}) {
    SCOPED_TRACE(testing::Message() << c.me << " : " << c.enemy);
    p->Me->totalDamage = c.me;
    p->Enemy->totalDamage = c.enemy;
    p->RefreshUI();
    p->refreshTimer = 0;  // no periodic redraw restarts the marker meanwhile
    EXPECT_FLOAT_EQ(p->DamageBar->sizeDelta.x, c.width);
    EXPECT_FLOAT_EQ(p->DamageBar->sizeDelta.y, 44);
    EXPECT_EQ(TextOf(kFightView + "/txtMyDamage"), std::to_string(c.me));
    EXPECT_EQ(TextOf(kFightView + "/txtEnemyDamage"), std::to_string(c.enemy));
    Run(0.12f);
    EXPECT_NEAR(p->Light->anchoredPosition.x, p->DamageBar->anchoredPosition.x + c.width, 0.01f);
  }
}

TEST_F(DuelFight, TheFightEndsInTwoUnscaledSecondsOfSlowMotionAndADrawIsADefeat) {
  UIDuiJueFightPanel* p = Matched();
  ASSERT_TRUE(p && RunUntilStarted());
  Run(9.9f);
  EXPECT_TRUE(p->isStart);
  Run(0.2f);
  EXPECT_FALSE(p->isStart);
  EXPECT_EQ(TextOf(kFightView + "/txtFightTime"), "0.0秒") << "the countdown stops at 0";
  EXPECT_FLOAT_EQ(p->Me->fightTimeScale, 0.08f);
  EXPECT_FLOAT_EQ(p->Enemy->fightTimeScale, 0.08f);
  EXPECT_FALSE(Result());
  // The slow motion runs on unscaled time: a frozen game does not hold it.
  engine::Time::SetTimeScale(0);
  Run(1.8f);
  EXPECT_FALSE(Result());
  // Equal totals at the end: a defeat.
  const int64_t total = p->Me->totalDamage;
  p->Me->power = 0;
  p->Enemy->SetPower(0);
  p->Enemy->totalDamage = total;
  Run(0.3f);
  engine::Time::SetTimeScale(1);
  Frames(3);
  ASSERT_TRUE(Result());
  EXPECT_FLOAT_EQ(p->Me->fightTimeScale, 1);
  EXPECT_FLOAT_EQ(p->fightTimeScale, 1);
  EXPECT_TRUE(Active(std::string(kResultPanel) + "/Root/failFlag"));
  EXPECT_EQ(duel().GetWinCnt(), 0);
  EXPECT_EQ(duel().GetContinueFailCnt(), 1);
  Frames(3);  // the sound loads
  const auto s = sounds();
  EXPECT_NE(std::find(s.begin(), s.end(), "fail"), s.end()) << testing::PrintToString(s);
}

class DuelWithAFullClear : public DuelFight {
 protected:
  DuelWithAFullClear()
      : DuelFight({{"ZhenWuDian", R"({"gameTime":0,"fastPassTime":9223372036854775807,"maxPower":0,"passLvCnt":1,"isCheckTime":false,"extraTime":0,"restartState":false,"shenQiList":[]})"}}) {}
  std::string skip = kFightView + "/btnJumpFight";
};

TEST_F(DuelFight, WithoutAFullClearTheSkipButtonNeverShows) {
  UIDuiJueFightPanel* p = Matched();
  ASSERT_TRUE(p && RunUntilStarted());
  for (int i = 0; i < 12; ++i) {
    EXPECT_FALSE(Active(kFightView + "/btnJumpFight"));
    Run(1);
  }
}

TEST_F(DuelWithAFullClear, TheSkipButtonShowsThreeSecondsInAndGoesForTheLastThree) {
  UIDuiJueFightPanel* p = Matched();
  ASSERT_TRUE(p && RunUntilStarted());
  Run(2.9f);
  EXPECT_FALSE(Active(skip));
  Run(0.2f);
  EXPECT_TRUE(Active(skip));
  Run(3.7f);  // 6.8 s in
  EXPECT_TRUE(Active(skip));
  Run(0.3f);
  EXPECT_FALSE(Active(skip));
}

TEST_F(DuelWithAFullClear, ASkipAddsBothEstimatesAndEndsWithoutSlowMotion) {
  UIDuiJueFightPanel* p = Matched();
  ASSERT_TRUE(p && RunUntilStarted());
  Run(4);
  ASSERT_TRUE(Active(skip));
  const float left = p->countTimer;
  const int64_t me = p->Me->totalDamage, enemy = p->Enemy->totalDamage;
  const int64_t meAdd = DuiJueUnitAddin::JumpDamage(p->Me->frame, p->Me->power, p->Me->criticalRatio, left);
  const int64_t enemyAdd = DuiJueUnitAddin::JumpDamage(p->Enemy->frame, p->Enemy->power, p->Enemy->criticalRatio, left);
  ASSERT_GT(meAdd, 0);
  p->OnJumpFightClick();
  EXPECT_TRUE(p->IsEnded());
  EXPECT_EQ(p->Me->totalDamage, me + meAdd);
  EXPECT_EQ(p->Enemy->totalDamage, enemy + enemyAdd);
  EXPECT_FLOAT_EQ(p->Me->fightTimeScale, 1) << "no slow motion";
  Frames(3);
  ASSERT_TRUE(Result());
  EXPECT_EQ(duel().GetTotalCnt(), 1);
  EXPECT_EQ(duel().GetWinCnt() + duel().GetContinueFailCnt(), 1);
}

TEST_F(DuelWithAFullClear, TheDuelEndsOnceWhateverComesAfterAnEarlySurrender) {
  UIDuiJueFightPanel* p = Matched();
  ASSERT_TRUE(p && RunUntilStarted());
  Run(1);
  ASSERT_TRUE(Tap(kFightView + "/btnFightFail"));
  ASSERT_TRUE(WaitFor("Canvas/DailogPanel/Bg/ConfirmBtn"));
  ASSERT_TRUE(Tap("Canvas/DailogPanel/Bg/ConfirmBtn"));
  EXPECT_TRUE(p->IsEnded());
  EXPECT_FALSE(p->isStart);
  // The skip button's timer comes after the end: it shows nothing, and a skip does nothing.
  Run(3);
  EXPECT_FALSE(Active(skip));
  p->OnJumpFightClick();
  p->StopFight(false);
  p->FightFail();
  Run(3);
  EXPECT_FALSE(Active("Canvas/DailogPanel")) << "no surrender question after the end";
  EXPECT_EQ(duel().GetContinueFailCnt(), 1);
  EXPECT_EQ(duel().GetWinCnt(), 0);
  EXPECT_EQ(duel().GetTotalCnt(), 1);
}

TEST_F(DuelWithAFullClear, AFightOfThreeSecondsOrLessNeverShowsTheSkipButton) {
  UIDuiJueFightPanel* p = Matched();
  ASSERT_TRUE(p);
  p->countCD = 3;
  ASSERT_TRUE(RunUntilStarted());
  Run(3.2f);
  EXPECT_FALSE(Active(skip));
  p->OnJumpFightClick();  // ignored: the fight no longer runs
  Run(3);
  ASSERT_TRUE(Result());
  EXPECT_EQ(duel().GetWinCnt() + duel().GetContinueFailCnt(), 1);
}

TEST_F(DuelFight, AnOpenSurrenderQuestionClosesAtTheEndAndItsLateConfirmDoesNothing) {
  UIDuiJueFightPanel* p = Matched();
  ASSERT_TRUE(p && RunUntilStarted());
  Run(9);
  ASSERT_TRUE(Tap(kFightView + "/btnFightFail"));
  ASSERT_TRUE(WaitFor("Canvas/DailogPanel/Bg/ConfirmBtn"));
  Run(1.2f);  // the time runs out with the question open
  EXPECT_FALSE(p->isStart);
  EXPECT_FALSE(p->IsSurrenderOpen());
  Run(2.2f);
  EXPECT_TRUE(p->IsEnded());
  EXPECT_FALSE(Active("Canvas/DailogPanel"));
  EXPECT_EQ(duel().GetWinCnt() + duel().GetContinueFailCnt(), 1);
}

class DuelWithNothingLeft : public DuelFight {
 protected:
  DuelWithNothingLeft()
      : DuelFight({{"DuiJue", R"({"totalCnt":4,"winCnt":1,"releaseDuiJueCnt":0,"releaseAdsDuiJueCnt":0,"releaseCHAddCnt":0,"continueFailCnt":0})"}}) {}
};

TEST_F(DuelWithNothingLeft, TheFightDoesNotAskWhetherItsDuelWasSpent) {
  // Only the entry page keeps a player without duels out; the panel itself fights regardless.
  UIDuiJueFightPanel* p = Matched();
  ASSERT_TRUE(p && RunUntilStarted());
  EXPECT_EQ(duel().GetTotalCnt(), 4) << "nothing was spent";
  Run(13);
  EXPECT_TRUE(Result());
  EXPECT_EQ(duel().GetWinCnt() + duel().GetContinueFailCnt(), 2);
}

class DuelWithoutAutoAttack : public DuelFight {
 protected:
  DuelWithoutAutoAttack() : DuelFight({{"YuQi", R"({"lv":1,"isUnlock":false})"}}) {}
};

TEST_F(DuelWithoutAutoAttack, TheHerosFighterSwingsAtTheSlowestRateAndTheOpponentsIsAtLeastThatToo) {
  UIDuiJueFightPanel* p = Matched();
  ASSERT_TRUE(p && RunUntilStarted());
  EXPECT_FLOAT_EQ(p->Me->frame, 3.6f);
  EXPECT_FLOAT_EQ(p->Enemy->frame, 3.6f);
  EXPECT_EQ(TextOf(kFightView + "/Me/txtFrame"), "3.6次/秒");
  Run(3);
  EXPECT_GT(p->Me->totalDamage, 0) << "the hero's fighter attacks";
}

}  // namespace
}  // namespace duel_test
