// The trial bosses over the fixture templates, started by the fight view's trial switch, with a
// stub trial display that does what the trial display does with the unit: 2.5 s after it is
// given the unit it starts its countdown and resumes the fight; when the countdown (unscaled)
// runs out it pauses the fight, records the damage and calls the finishing move with its exit
// step and its caption anchor.
#include <gtest/gtest.h>

#include "UnitsTestUtil.h"
#include "battle/FightBGMgr.h"
#include "battle/ShiLianBossAddin.h"
#include "core/CV_EventType.h"
#include "core/EventManager.h"
#include "data/Setup.h"
#include "data/YuQi.h"
#include "data/ZJShiLian.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/time/Time.h"
#include "support/battle/StubTrialDisplay.h"
#include "support/core/EventRecorder.h"

namespace {
using unittest::UnitsFixture;

using testing_support::StubTrialDisplay;

// Joins the fight view, the stub display and the boss. The view's trial switch creates the boss,
// the display hook hands it to the stub, and the speech hook writes each spoken line into a list
// instead of showing it.
class Trial : public UnitsFixture {
 protected:
  explicit Trial(const std::map<std::string, std::string>& docs = {},
                 const std::function<void(std::map<std::string, std::string>&)>& more = {})
      : UnitsFixture(docs, more) {
    OpenView();
    displayObj = fight->bigBossPanel.get();
    display = displayObj->AddComponent<StubTrialDisplay>();
    display->caption = engine::GameObject::Create("Caption", displayObj, true)->transform();
    // The cast yields null for a unit that is not a trial boss, and a panel without the stub is
    // ignored.
    BattleHooks::TrialPanelInit.Install([this](engine::GameObject* d, int id, EnemyAddin* u) {
      if (auto* s = d ? d->GetComponent<StubTrialDisplay>() : nullptr) s->Init(id, dynamic_cast<ShiLianBossAddin*>(u));
    });
    BattleHooks::SpeechShow.Install([this](engine::GameObject* bubble, const std::string& text, float seconds) {
      // The line is stamped with the clock from before the current frame is added, so it can read
      // up to 1/60 s early. The tests on timing allow for that with their tolerance.
      lines.push_back({clock, text, seconds, bubble});
    });
  }
  // The trial of `bossId` with its boss arrived and past its entrance.
  ShiLianBossAddin* StartTrial(int bossId) {
    fight->StartShiLianFight(bossId);
    // The entrance takes less than 0.6 s, so the boss stands idle when the caller gets it. This
    // time passes through Run and is not added to the clock.
    Run(0.6f);
    boss = dynamic_cast<ShiLianBossAddin*>(Enemy());
    return boss;
  }
  void Advance(float seconds, float dt = 1.0f / 60.0f) {
    // The added 0.5 rounds to the nearest whole frame: 0.45 s at 60 frames per second is 27
    // frames, even if the division comes out as 26.9999.
    for (int i = 0, n = static_cast<int>(seconds / dt + 0.5f); i < n; ++i) {
      h.Step(dt, 1);
      // The scaled frame time is added, so the clock stands still while the time scale is 0.
      clock += engine::Time::deltaTime();
    }
  }
  std::string BossClip() const { return EnemyClip(boss); }

  struct Line {
    float at;
    std::string text;
    float seconds;
    engine::GameObject* bubble;
  };
  std::vector<Line> lines;
  float clock = 0;  // scaled seconds counted by Advance
  engine::GameObject* displayObj = nullptr;
  StubTrialDisplay* display = nullptr;
  ShiLianBossAddin* boss = nullptr;
};

TEST_F(Trial, TheBossComesFromItsTemplateWithTheUnitItsTableNames) {
  struct Case {
    int id;
    bool variant;
  } cases[] = {{10010, false}, {20010, true}, {30010, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    ASSERT_NE(StartTrial(c.id), nullptr);
    // Only boss 20010 is built with the derived type. The other two must not be, so the check runs
    // both ways.
    EXPECT_EQ(dynamic_cast<ShiLian_QiangShenBossAddin*>(boss) != nullptr, c.variant);
    EXPECT_EQ(display->unit, boss);
    EXPECT_EQ(boss->configId, c.id);
    EXPECT_EQ(boss->hp, 9999);
    EXPECT_EQ(boss->TotalHurt(), 0);
    EXPECT_EQ(BossClip(), "daiji");
    EXPECT_EQ(boss->spine->gameObject()->name(), "spine");  // not the effect's skeleton
    // The trial is left and given time to close before the next one starts, so that each pass
    // meets only its own boss.
    fight->ExitShiLianFight();
    Run(0.6f);
  }
}

TEST_F(Trial, TheEntranceSoundsAndStartsWithTheEntranceClip) {
  ClearSounds();
  fight->StartShiLianFight(10010);
  // StartTrial is not used here because it runs past the entrance. After 0.1 s the entrance clip
  // is still playing.
  Run(0.1f);
  boss = dynamic_cast<ShiLianBossAddin*>(Enemy());
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(BossClip(), "chuchang");
  EXPECT_EQ(CountOf(Sounds(), "trial_chuchang"), 1);
}

struct ScoreCase {
  const char* what;
  int passLvCnt;
  std::string artifacts;
  float damage;
  int64_t added;
};

class TrialScore : public Trial, public testing::WithParamInterface<ScoreCase> {};

TEST_P(TrialScore, AHitCountsWithTheAllClearAndArtifactBonuses) {
  const ScoreCase& c = GetParam();
  OwnArtifacts(c.artifacts, c.passLvCnt);
  ASSERT_NE(StartTrial(10010), nullptr);
  testing_support::EventRecorder events;
  // Starting from 5 rather than 0 shows that a hit adds to the total and does not replace it.
  boss->totalHurt = 5;
  boss->Hurt(c.damage, false);
  // The largest value is compared on its own, since adding 5 to it would overflow a signed
  // integer.
  EXPECT_EQ(boss->TotalHurt(), c.added == INT64_MAX ? INT64_MAX : 5 + c.added);
  EXPECT_EQ(boss->GetRealDamage(c.damage), c.added);
  // However much it takes, the boss stands.
  boss->Hurt(1e12f, true);
  // The damage goes only into the score. Health stays at 9999 even after a huge hit, no death
  // event is sent, and the same boss remains the enemy.
  EXPECT_EQ(boss->hp, 9999);
  EXPECT_EQ(events.Count(CV_EventType::EnemyDead), 0u);
  EXPECT_EQ(Enemy(), boss);
  EXPECT_TRUE(boss->gameObject()->activeSelf());
}

// The bonuses are added together before they are applied: 25% for the full clear and 15% for the
// two artifacts turn 1000 into 1400, where multiplying them in turn would give 1437. A clear count
// of 1 or 3 brings the same 25%. Fractions are cut, so 999.9 scores 999, and a result too large
// for 64 bits is held at the maximum.
INSTANTIATE_TEST_SUITE_P(
    Bonuses, TrialScore,
    testing::Values(ScoreCase{"AllBonuses", 1, "20,21", 1000, 1400}, ScoreCase{"NoFullClear", 0, "20,21", 1000, 1150},
                    ScoreCase{"AllClearOnly", 3, "", 1000, 1250}, ScoreCase{"None", 0, "", 999.9f, 999},
                    ScoreCase{"HeldWithin64Bits", 1, "20,21", 1e30f, INT64_MAX}),
    [](const testing::TestParamInfo<ScoreCase>& i) { return std::string(i.param.what); });

TEST_F(Trial, TheScoreSumStopsAtTheLargestTotal) {
  ASSERT_NE(StartTrial(10010), nullptr);
  // Only 10 points are left below the limit, so a hit of 1000 must stop there instead of wrapping
  // to a negative total.
  boss->totalHurt = INT64_MAX - 10;
  boss->Hurt(1000, true);
  EXPECT_EQ(boss->TotalHurt(), INT64_MAX);
}

TEST_F(Trial, ADrawOfNinetySevenOrMoreDodgesUnlessADodgeIsPlaying) {
  ASSERT_NE(StartTrial(30010), nullptr);
  struct Case {
    float u;  // the draw in [0, 101) as a share
    // The share times 101 is cut to a whole number: 0.955 gives 96 and stays idle, 0.961 gives 97
    // and dodges. These two cases stand on either side of the threshold.
    bool dodges;
  } cases[] = {{0.0f, false}, {0.955f, false}, {0.961f, true}, {0.999f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "draw " << static_cast<int>(c.u * 101));
    // Half a second lets a dodge from the previous case finish. Otherwise the next hit would fall
    // under the rule that a running dodge is not restarted.
    Run(0.5f);
    ASSERT_EQ(BossClip(), "daiji");
    ClearSounds();
    engine::Random::SetScript({c.u, c.u, c.u, c.u});  // enough for every draw of the hit
    boss->Hurt(10, true);
    Step(2);
    EXPECT_EQ(BossClip(), c.dodges ? "shouji1" : "daiji");
    EXPECT_EQ(CountOf(Sounds(), "trial_shanbi"), c.dodges ? 1 : 0);
  }
  // A second dodge while one plays changes nothing.
  auto* dodge = boss->spine->animationState()->GetCurrent(0);
  ClearSounds();
  engine::Random::SetScript({0.999f, 0.999f, 0.999f, 0.999f});
  boss->Hurt(10, true);
  Step(2);
  EXPECT_EQ(boss->spine->animationState()->GetCurrent(0), dodge);
  EXPECT_EQ(CountOf(Sounds(), "trial_shanbi"), 0);
  Run(0.4f);
  EXPECT_EQ(BossClip(), "daiji");
}

TEST_F(Trial, AHitShowsItsScoredNumberWithoutARedFlash) {
  OwnArtifacts("20");
  ASSERT_NE(StartTrial(10010), nullptr);
  boss->Hurt(1000, true);
  // The number shows the scored amount and not the raw hit: artifact 20 alone adds 10%, so 1000
  // appears as 1100.
  EXPECT_EQ(CriticalTexts(), (std::vector<std::string>{"-1100"}));
  EXPECT_EQ(boss->spine->skeleton()->color, engine::Color::White());
  EXPECT_EQ(boss->effectPos->gameObject()->childCount(), 1);
}

struct VariantCase {
  const char* name;
  float normalRate;
  float speed;
};

class SpearTrial : public Trial, public testing::WithParamInterface<VariantCase> {
 protected:
  // The level table is edited before the base fixture takes it in, so the weapon's attack speed is
  // the case's from the start. GetParam may be called here because gtest sets the parameter before
  // it constructs the fixture.
  SpearTrial()
      : Trial({{"YuQi", R"({"lv":1,"isUnlock":true})"}}, [](std::map<std::string, std::string>& t) {
          auto levels = nlohmann::json::parse(t["yuqi_cf.json"]);
          for (auto& r : levels["root"]) r["atk_speed"] = GetParam().normalRate;
          t["yuqi_cf.json"] = levels.dump();
        }) {}
};

TEST_P(SpearTrial, ADodgeSequenceTakesThreeHitsEachWithTheHerosClipNumber) {
  const VariantCase& c = GetParam();
  // Confirms that the edited table reached the weapon, without which the speeds below would prove
  // nothing.
  ASSERT_FLOAT_EQ(PlayerData::GetDataForId<YuQi>(DataEnum::YuQi).GetNormalAtkSpeed(), c.normalRate);
  auto* spear = dynamic_cast<ShiLian_QiangShenBossAddin*>(StartTrial(20010));
  ASSERT_NE(spear, nullptr);
  // The clip speed is the attack rate divided by 7, but not less than 1: 8.4 / 7 = 1.2, while a
  // rate of 6 stays at 1 and does not slow the boss to 0.86.
  EXPECT_FLOAT_EQ(spear->animScale, c.speed);
  Run(0.5f);
  ClearSounds();
  // Only the first hit of a sequence draws: a draw of 0 on the others would stop it.
  struct Hit {
    float draw;
    int heroClip;
    std::string clip;
  } hits[] = {{0.97f, 2, "shouji2"}, {0.0f, 3, "shouji3"}, {0.0f, 1, "shouji1"}, {0.0f, 2, "shouji1"}};
  // The draw of 0.97 gives 97 and opens the sequence. The next two hits dodge in spite of their
  // draw of 0, because they belong to it, and each takes its clip number from the hero. The fourth
  // hit starts over, draws 0 and does not dodge, so shouji1 is still playing although the hero's
  // clip is 2.
  for (const Hit& hit : hits) {
    SCOPED_TRACE(hit.clip);
    fight->curAnimIndex = hit.heroClip;
    engine::Random::SetScript({hit.draw, hit.draw, hit.draw, hit.draw});
    spear->Hurt(10, true);
    Step(1);
    EXPECT_EQ(BossClip(), hit.clip);
    EXPECT_FLOAT_EQ(spear->spine->timeScale, c.speed);
  }
  engine::Random::ClearScript();
  EXPECT_EQ(CountOf(Sounds(), "trial_shanbi"), 3);
  // After the third dodge the sequence is closed, which is why the fourth hit had to draw again.
  EXPECT_FALSE(spear->isStartShouji);
  Run(0.3f);
  EXPECT_EQ(BossClip(), "daiji");
  // The faster playback applies to the dodge clips only and is undone when the boss goes idle.
  EXPECT_FLOAT_EQ(spear->spine->timeScale, 1);
}

INSTANTIATE_TEST_SUITE_P(Rates, SpearTrial,
                         testing::Values(VariantCase{"Fast", 8.4f, 1.2f}, VariantCase{"BelowSeven", 6, 1}),
                         [](const testing::TestParamInfo<VariantCase>& i) { return std::string(i.param.name); });

TEST_F(Trial, TheFightLinesComeEveryIntervalOfScaledTimeUntilTheFinishingMove) {
  ASSERT_NE(StartTrial(10010), nullptr);
  // Accounts for the 0.6 s that StartTrial ran without the clock, so that line times count from
  // the start of the trial.
  clock = 0.6f;
  Advance(4);
  // A frozen game holds the lines back.
  engine::Time::SetTimeScale(0);
  // These ten seconds pass with a frozen game and add nothing. The clock ends at 0.6 + 4 + 20.5 =
  // 25.1, which leaves room for lines at 8, 16 and 24 s but not for a fourth at 32.
  Advance(10);
  engine::Time::SetTimeScale(1);
  Advance(20.5f);
  ASSERT_EQ(lines.size(), 3u);
  for (size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(lines[i].at, 8.0f * static_cast<float>(i + 1), 0.05f);
    EXPECT_EQ(lines[i].text, "fight10010");
    EXPECT_FLOAT_EQ(lines[i].seconds, 3);
    EXPECT_EQ(lines[i].bubble, boss->dialog.get());
  }
  lines.clear();
  boss->ExecuteDaZhao(nullptr, display->caption);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, "dazhao10010");
  EXPECT_FLOAT_EQ(lines[0].seconds, 2);
  // Twenty seconds would hold two more intervals, so the single entry shows that the finishing
  // move ended the regular lines.
  Advance(20);
  EXPECT_EQ(lines.size(), 1u);
}

TEST_F(Trial, TheEntryPanelsLineIsTheWindowGroupForItsDuration) {
  ASSERT_NE(StartTrial(30010), nullptr);
  boss->ShowWindowDialog();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, "window30010");
  EXPECT_FLOAT_EQ(lines[0].seconds, 4);
  std::vector<engine::GameObject*> hidden;
  BattleHooks::SpeechHide.Install([&](engine::GameObject* b) { hidden.push_back(b); });
  boss->StopDialog();
  EXPECT_EQ(hidden, (std::vector<engine::GameObject*>{boss->dialog.get()}));
  // Stopping the dialog hides the bubble and also clears the timer.
  EXPECT_EQ(boss->dialogTimer, 0);
}

struct DaZhaoCase {
  const char* name;
  int bossId;
  bool vibration;
  std::string after;  // the boss's clip once its move has ended
};

class FinishingMove : public Trial, public testing::WithParamInterface<DaZhaoCase> {};

TEST_P(FinishingMove, TheMoveLandsOnTheHeroShakesAndEndsTheTrialOnce) {
  const DaZhaoCase& c = GetParam();
  // The leading colons are needed: inside a class derived from testing::Test, the plain name Setup
  // finds a member that gtest declares there, not the data type.
  PlayerData::GetDataForId<::Setup>(DataEnum::Setup)._Data.zhenping = c.vibration;
  ASSERT_NE(StartTrial(c.bossId), nullptr);
  engine::GameObject* fx = boss->dazhao.get();
  ASSERT_NE(fx, nullptr);
  ClearSounds();
  // Stands in for the countdown running out. The stub pauses the fight, records the damage and
  // calls the finishing move, so everything from here on has to play while the fight is paused.
  display->TimeUp();
  EXPECT_TRUE(fight->isPauseGame);
  EXPECT_EQ(PlayerData::GetDataForId<ZJShiLian>(DataEnum::ZJShiLian).GetBossHurt(c.bossId), display->recorded);
  Step(2);
  EXPECT_EQ(BossClip(), "zhongjie");
  EXPECT_EQ(CountOf(Sounds(), "trial_dazhao"), 1);
  EXPECT_EQ(boss->fontPos.get(), display->caption);
  EXPECT_FALSE(fx->activeSelf());
  const int shakes = fake().shakes;
  engine::Transform* bg = fight->GetFightBG()->transform();
  // The resting place is kept so the checks can tell that the background moves during the shake
  // and comes back to exactly this point afterwards.
  const engine::Vec3 rest = bg->localPosition();

  Advance(0.45f);  // past the move's "fire" at 0.4 s
  EXPECT_TRUE(fx->activeSelf());
  // At the event the effect is moved under the hero's position with no offset, so it plays on the
  // hero and not on the boss.
  EXPECT_EQ(fx->transform()->parent(), fight->GetZhujuePos());
  EXPECT_EQ(fx->transform()->localPosition(), (engine::Vec3{0, 0, 0}));
  auto* effect = fx->GetComponent<engine::SkeletonGraphic>();
  ASSERT_NE(effect->animationState()->GetCurrent(0), nullptr);
  EXPECT_EQ(effect->animationState()->GetCurrent(0)->animationName(), "animation");
  // The effect has only just started. The shake waits for the effect's own event, not for the one
  // in the boss's clip.
  EXPECT_EQ(fake().shakes, shakes);

  Advance(0.3f);  // past the effect's "fire" at 0.3 s
  // The player's setting governs only the device's vibration. The background shakes in every case,
  // as the next check shows.
  EXPECT_EQ(fake().shakes, shakes + (c.vibration ? 1 : 0));
  EXPECT_NE(bg->localPosition(), rest);
  EXPECT_EQ(display->exits, 0);

  Advance(0.5f);  // past "jiesuan" at 0.8 s
  EXPECT_EQ(display->exits, 1);
  // Two more seconds let the clips run out, which would reveal a second call of the exit step.
  Advance(2);
  EXPECT_EQ(display->exits, 1);
  EXPECT_EQ(BossClip(), c.after);
  EXPECT_FALSE(effect->FigureVisible());  // an ended effect draws nothing
  EXPECT_EQ(bg->localPosition(), rest);
}

INSTANTIATE_TEST_SUITE_P(Bosses, FinishingMove,
                         testing::Values(DaZhaoCase{"SwordBossStandsIdleAgain", 10010, true, "daiji"},
                                         DaZhaoCase{"SpearBossHoldsItsPose", 20010, true, "zhongjie"},
                                         DaZhaoCase{"BladeBossWithoutVibration", 30010, false, "zhongjie"}),
                         [](const testing::TestParamInfo<DaZhaoCase>& i) { return std::string(i.param.name); });

TEST_F(Trial, ADisplayThatStopsBeforeItsStartNeverResumesTheFight) {
  ASSERT_NE(StartTrial(10010), nullptr);
  EXPECT_TRUE(fight->isPauseGame);  // halted by the switch
  display->stopped = true;
  // Three seconds go past the 2.5 s after which the display would have resumed the fight.
  Advance(3);
  EXPECT_TRUE(fight->isPauseGame);
}

TEST_F(Trial, TheCaptionGrowsInAtTheAnchorAndFadesAfterASecond) {
  ASSERT_NE(StartTrial(10010), nullptr);
  display->caption->SetPosition({123, 456, 0});
  // The anchor is set by hand because the caption is called directly here. In a full finishing
  // move it comes in with the call.
  boss->fontPos = engine::Ref<engine::Transform>(display->caption);
  boss->ShowJianLai();
  engine::Transform* caption = boss->transform()->Find("DaZhaoFontShow");
  ASSERT_NE(caption, nullptr);
  EXPECT_TRUE(caption->gameObject()->activeSelf());
  EXPECT_NEAR(caption->position().x, 123, 1e-3f);
  EXPECT_NEAR(caption->position().y, 456, 1e-3f);
  // The caption starts at twice its size and has settled at 1 by 0.9 s, still fully opaque. By 1.6
  // s it has faded out completely.
  EXPECT_FLOAT_EQ(caption->localScale().x, 2);
  Advance(0.9f);
  EXPECT_FLOAT_EQ(caption->localScale().x, 1);
  auto* group = caption->gameObject()->GetComponent<engine::CanvasGroup>();
  EXPECT_FLOAT_EQ(group->alpha, 1);
  Advance(0.7f);
  EXPECT_FLOAT_EQ(group->alpha, 0);
}

}  // namespace
