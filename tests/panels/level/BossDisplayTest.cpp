// The boss display through the real fight: its texts, bar, time limit and countdown, the
// surrender, the burst button and the end of the fight.
#include "LevelWorld.h"
#include "battle/EnemyAddin.h"
#include "core/CountingTimeBox.h"
#include "data/YuQi.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "panels/level/UIBossPanel.h"
#include "ui/UIDailogPanel.h"

namespace level_test {
namespace {

// Runs real boss fights frame by frame and reads the display, the countdown and the events they
// produce. A fight begins with the whole time limit standing still; the countdown runs once the
// slide has ended and the boss is there. A kill, the end of the time or a confirmed surrender
// finishes the fight, and the tests count BossFightFinish to see that this happens once. The burst
// button depends on the YuQi data instead, which its test sets directly.
class BossDisplay : public LevelWorld {
 protected:
  engine::GameObject* DisplayObj() const { return fight->bossPanel.get(); }
  UIDailogPanel* Dialog() const {
    engine::GameObject* d = engine::GameObject::Find("Canvas/DailogPanel");
    return d ? d->GetComponent<UIDailogPanel>() : nullptr;
  }
  YuQi& Yu() { return Module<YuQi>(DataEnum::YuQi); }
};

TEST_F(BossDisplay, ShowsTheLevelAndTheBossAndHandsTheBarToTheBossUnit) {
  BossUp();
  engine::GameObject* d = DisplayObj();
  ASSERT_TRUE(d->activeSelf());
  EXPECT_EQ(TextAt(d, "LvTitle"), "野猪林");
  EXPECT_EQ(TextAt(d, "LvDescTitle"), "林间有猪王");
  EXPECT_EQ(TextAt(d, "txtName"), "野猪王");
  EXPECT_TRUE(ActiveAt(d, "btnTouXiang"));
  auto* boss = dynamic_cast<BossAddin*>(Enemy());
  ASSERT_NE(boss, nullptr);
  // The unit holds the display's own bar rather than a copy, so damage to the boss resizes what is
  // seen here.
  EXPECT_EQ(boss->hpRect.get(), d->FindChild("HpBg/hpRect")->rectTransform());
  EXPECT_FLOAT_EQ(d->FindChild("HpBg/hpRect")->rectTransform()->size().x, UIBossPanel::maxHpRect);
  // Half the health should leave half the width. The tolerance below allows for rounding when the
  // health is halved.
  fight->GetEnemyCreator()->Hurt(boss->hp / 2, false);
  Step();
  EXPECT_NEAR(d->FindChild("HpBg/hpRect")->rectTransform()->size().x, UIBossPanel::maxHpRect / 2, 1.0f);
}

TEST_F(BossDisplay, TheLimitIsTheBossTimeWithTheArtifactBonusAndItsHint) {
  struct Case {
    std::initializer_list<int> owned;
    float limit;
    bool hint;
  };
  // Artifact 24 raises the limit from 30 s to 45 s and brings up the hint.
  const Case cases[] = {{{}, 30, false}, {{24}, 45, true}};
  for (const Case& c : cases) {
    Artifacts().ResetShenQiToInitState();
    Own(c.owned);
    fight->StartBoss(50010);
    // A step of 0.1 s stays inside the 0.5 s slide, so the countdown can be seen before it starts.
    Step(1, 0.1f);
    SCOPED_TRACE(c.limit);
    EXPECT_FLOAT_EQ(UIBossPanel::LimitTime(50010), c.limit);
    // Before the slide ends the countdown shows the whole limit and stands still.
    EXPECT_FLOAT_EQ(Countdown()->timer, c.limit);
    EXPECT_FALSE(Countdown()->isStart);
    EXPECT_EQ(ActiveAt(DisplayObj(), "shenqiAddTip"), c.hint);
    // The fight is finished and left, and time is run on, so that the next case starts a new one
    // with its own limit.
    fight->OnBossFightFinish(false);
    fight->ExitBoss();
    Run(0.6f);
  }
}

// The boss arrives in one long frame after the 0.5 s slide has ended: the countdown starts
// once both are there and counts down from the whole limit.
TEST_F(BossDisplay, ABossArrivingAfterTheSlideGetsItsWholeTimeLimit) {
  fight->StartBoss(50010);
  Step(1, 0.6f);
  ASSERT_NE(dynamic_cast<BossAddin*>(Enemy()), nullptr);
  ASSERT_TRUE(Countdown()->isStart);
  EXPECT_EQ(CountdownText(), "30.0秒");
  Run(1.0f, 0.1f);
  EXPECT_EQ(CountdownText(), "29.0秒");
}

TEST_F(BossDisplay, TheCountdownShowsTenthsAndLosesTheFightOnceAtZero) {
  fight->StartBoss(50010);
  Step(1, 0.6f);  // the whole limit from here
  Run(0.2f, 0.05f);
  EXPECT_EQ(CountdownText(), "29.8秒");
  // From here the log covers just the time running out, so the count of one belongs to the loss.
  events.Clear();
  // With 29.8 s left, 31 s run past zero for several frames, which would expose a second finish or
  // a text below 0.0.
  Run(31, 0.25f);
  EXPECT_EQ(events.Count(CV_EventType::BossFightFinish), 1u);
  EXPECT_EQ(CountdownText(), "0.0秒");
  EXPECT_FALSE(ActiveAt(DisplayObj(), "btnTouXiang"));
  EXPECT_NE(Panel("UIBossFightFailPanel"), nullptr);
}

TEST_F(BossDisplay, TheCountdownFollowsScaledTimeSoAPauseOfTheGameHoldsIt) {
  BossUp();
  const float before = Countdown()->timer;
  engine::Time::SetTimeScale(0);
  // Two seconds of frames pass at scale 0, so a countdown on unscaled time would have moved.
  Run(2, 0.1f);
  EXPECT_FLOAT_EQ(Countdown()->timer, before);
  engine::Time::SetTimeScale(1);
  Run(1, 0.1f);
  EXPECT_NEAR(Countdown()->timer, before - 1, 0.01f);
}

TEST_F(BossDisplay, AWinStopsTheCountdownAndHidesTheSurrender) {
  BossUp();
  Run(1, 0.1f);
  // Read just before the kill, so the comparison below shows that the text froze at that moment.
  const std::string shown = CountdownText();
  Kill();
  Step();
  EXPECT_EQ(events.Count(CV_EventType::BossFightFinish), 1u);
  EXPECT_FALSE(Countdown()->isStart);
  EXPECT_EQ(CountdownText(), shown);
  EXPECT_FALSE(ActiveAt(DisplayObj(), "btnTouXiang"));
  // Forty seconds exceed the whole limit of 30 s: a countdown still running would have reported a
  // loss after the win.
  Run(40, 0.25f);
  EXPECT_EQ(events.Count(CV_EventType::BossFightFinish), 1u);
  EXPECT_EQ(Panel("UIBossFightFailPanel"), nullptr);
}

TEST_F(BossDisplay, SurrenderLosesOnlyAfterConfirming) {
  BossUp();
  // This just asks for confirmation; the fight goes on behind the dialog until it is answered.
  Display()->FightFail();
  Step(3);
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_EQ(events.Count(CV_EventType::BossFightFinish), 0u);
  Dialog()->CanelCall();
  Step(3);
  EXPECT_EQ(events.Count(CV_EventType::BossFightFinish), 0u);
  // Cancelling leaves the fight as it was, with its time still running.
  EXPECT_TRUE(Countdown()->isStart);
  Display()->FightFail();
  Step(3);
  ASSERT_NE(Dialog(), nullptr);
  Dialog()->OkCall();
  Step(3);
  EXPECT_EQ(events.Count(CV_EventType::BossFightFinish), 1u);
  EXPECT_NE(Panel("UIBossFightFailPanel"), nullptr);
}

TEST_F(BossDisplay, ASurrenderConfirmedAfterTheBossFellChangesNothing) {
  BossUp();
  Display()->FightFail();
  Step(3);
  ASSERT_NE(Dialog(), nullptr);
  // The boss falls while the question is still open, so the fight is already won when the answer
  // comes. The late confirmation must add neither a second finish nor the failure panel.
  Kill();
  Step();
  Dialog()->OkCall();
  Step(3);
  EXPECT_EQ(events.Count(CV_EventType::BossFightFinish), 1u);
  EXPECT_EQ(Panel("UIBossFightFailPanel"), nullptr);
}

TEST_F(BossDisplay, TheBurstButtonShowsWhileABurstCanStartAndHidesOnceUsed) {
  struct Case {
    const char* what;
    bool unlocked;
    int level;
    bool bursting, shown;
  };
  const Case cases[] = {
      {"locked", false, 1, false, false},
      {"unlocked below the top level", true, 1, false, true},
      {"at the top level", true, 2, false, false},
      {"while bursting", true, 1, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Yu()._Data.isUnlock = c.unlocked;
    Yu()._Data.lv = c.level;
    // Any burst time left counts as bursting, and 0 means that none is running.
    Yu().burstTime = c.bursting ? 5 : 0;
    Display()->ResetBaoFaBtn();
    EXPECT_EQ(ActiveAt(DisplayObj(), "baofaBtn"), c.shown);
  }
  // The last case left a burst running, so the state in which the button shows is set up again
  // before the fight begins.
  Yu()._Data.isUnlock = true;
  Yu()._Data.lv = 1;
  Yu().burstTime = 0;
  BossUp();
  ASSERT_TRUE(ActiveAt(DisplayObj(), "baofaBtn"));
  Display()->Baofa();
  EXPECT_TRUE(Yu().IsInBursting());
  EXPECT_FALSE(ActiveAt(DisplayObj(), "baofaBtn"));
  Yu().burstTime = 0;  // the burst has ended: the button stays hidden until the next fight
  Run(1, 0.1f);
  EXPECT_FALSE(ActiveAt(DisplayObj(), "baofaBtn"));
}

}  // namespace
}  // namespace level_test
