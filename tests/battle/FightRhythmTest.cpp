// The fight controller's attack rhythm, damage, catch reward, pause, slow motion and weapon
// switch, on the fight fixture.
#include <gtest/gtest.h>

#include <cmath>

#include "FightTestUtil.h"
#include "battle/PlayerInfoBox.h"
#include "core/CV_EventType.h"
#include "core/GlobalFunc.h"
#include "data/Currency.h"
#include "data/DataHooks.h"
#include "data/Equipment.h"
#include "data/Level.h"
#include "data/YuQi.h"
#include "data/ZhenWuDian.h"
#include "engine/platform/Random.h"
#include "engine/ui/Text.h"
#include "support/core/EventRecorder.h"

namespace {
using fighttest::FightFixture;

class FightRhythm : public FightFixture {
 protected:
  FightRhythm() { Open(); }
  std::string Shown() { return fight->playerInfoBox->txtFrame->text(); }
};

TEST_F(FightRhythm, AFirstTapStartsAThirdSecondClipAtTheRateAndRaisesTheShownRate) {
  ASSERT_NE(Hero(), nullptr);
  EXPECT_EQ(Shown(), "3.6次/秒");
  Tap();
  EXPECT_EQ(HeroClip(), "skill1");
  EXPECT_NEAR(fight->attackInterval, 1 / 3.6f, 1e-5);
  EXPECT_NEAR(Hero()->timeScale, 1.2f, 1e-3);
  EXPECT_EQ(Shown(), "3.7次/秒");
}

TEST_F(FightRhythm, ATapDuringAnAttackQueuesOneMoreAndAThirdAddsNothing) {
  Tap();
  Tap();
  Tap();
  EXPECT_TRUE(fight->isReadyTapFight);
  Run(1 / 3.6f + 2 * kDt);  // the first attack has ended: the queued one runs at 3.7
  EXPECT_EQ(HeroClip(), "skill2");
  EXPECT_NEAR(fight->attackInterval, 1 / 3.7f, 1e-5);
  EXPECT_EQ(Shown(), "3.8次/秒");
  Run(1 / 3.7f + 2 * kDt);  // nothing more was queued: the chain ends
  EXPECT_EQ(HeroClip(), "daiji");
  EXPECT_FALSE(fight->isFingerTap);
  EXPECT_EQ(Shown(), "3.8次/秒");
}

TEST_F(FightRhythm, ContinuousTappingHoldsTheTopRateThenItFallsOneStepPerDecayPeriod) {
  // At every frame rate: the attack's length and the decay step are counted in whole frames.
  for (float dt : {1.0f / 240, 1.0f / 60, 1.0f / 30}) {
    SCOPED_TRACE(testing::Message() << "frames of " << dt << " s");
    for (int i = 0; i < static_cast<int>(14 / dt); ++i) {
      Tap();
      Step(1, dt);
    }
    EXPECT_FLOAT_EQ(fight->curFingerFrame, 10.8f);
    EXPECT_EQ(Shown(), "10.8次/秒");
    // The last tap attack started a step of 1/(10.8 - 0.5) s; from then on the rate falls by
    // 0.1 per step of 1/(rate - 0.5) s, the step counted at the rate it started from.
    double t = 0, lastChange = 0;
    float rate = fight->curFingerFrame;
    std::vector<std::pair<float, double>> steps;  // rate before the fall, its length
    while (fight->curFingerFrame > 3.6f && t < 30) {
      Step(1, dt);
      t += dt;
      if (fight->curFingerFrame != rate) {
        steps.push_back({rate, t - lastChange});
        lastChange = t;
        rate = fight->curFingerFrame;
      }
    }
    EXPECT_FLOAT_EQ(fight->curFingerFrame, 3.6f);
    ASSERT_EQ(steps.size(), 72u);  // 10.8 down to 3.6
    for (size_t i = 1; i < steps.size(); ++i) {
      EXPECT_NEAR(steps[i].first, steps[0].first - 0.1f * static_cast<float>(i), 1e-4);
      EXPECT_NEAR(steps[i].second, 1 / (steps[i].first - 0.5), 1.5 * dt) << "step from " << steps[i].first;
    }
    Run(2);
    EXPECT_FLOAT_EQ(fight->curFingerFrame, 3.6f);
  }
}

TEST_F(FightRhythm, AHaltedHeroDealsNoHitFromItsReplacedAttackClip) {
  // "fire" comes 0.2 s into the clip, played at 1.2: 1/6 s after the tap.
  struct Case {
    bool halt;
    bool hit;
  };
  for (Case c : {Case{false, true}, Case{true, false}}) {
    EnemyAddin* enemy = Enemy();
    ASSERT_NE(enemy, nullptr);
    enemy->ResetState();
    const int64_t before = enemy->hp;
    Tap();
    Run(0.1f);
    if (c.halt) fight->PauseGame();
    Run(0.3f);
    EXPECT_EQ(enemy->hp < before, c.hit) << (c.halt ? "halted" : "running");
    fight->RestartGame();
    Run(0.5f);
  }
}

TEST_F(FightRhythm, SlowMotionStartsNoAttackWhileTheDecayRunsAndTellsTheCurrentEnemy) {
  testing_support::EventRecorder events;
  Enemy()->SetIndex(3);
  Tap();
  Tap();  // queued
  const float before = fight->curFingerFrame;
  fight->SetFightTimeScale(0.1f, 2);
  EXPECT_NEAR(Hero()->timeScale, 0.3333f * 3.7f * 0.1f, 1e-3f);  // at the raised rate, slowed
  Run(1.9f);
  EXPECT_EQ(HeroClip(), "skill1");  // the queued attack waits
  EXPECT_LT(fight->curFingerFrame, before);  // but the rate decays
  Run(0.2f);
  Run(0.5f);
  EXPECT_EQ(HeroClip(), "daiji");  // the queued attack ran after the slow motion, then the chain ended
  std::vector<std::string> args;
  for (auto& e : events.events())
    if (e.type == CV_EventType::FightTimeScaleStart || e.type == CV_EventType::FightTimeScaleEnd)
      args.push_back(std::to_string(static_cast<int>(e.type)) + ":" + e.info);
  EXPECT_EQ(args, (std::vector<std::string>{"105:3", "106:3"}));
}

TEST_F(FightRhythm, LevelEnterIsReportedOnceWithTheLevel) {
  for (int i = 0; i < 30; ++i) {
    Tap();
    Run(0.3f);
  }
  EXPECT_EQ(fake().eventPoints, (std::vector<std::string>{"lv_enter 1"}));
}

// ---- damage

TEST_F(FightRhythm, DamageFollowsWeaponDefenceArtifactsAndCriticals) {
  const float power = static_cast<float>(GlobalFunc::GetAttributeValue(static_cast<int>(EAttribute::Power)));
  ASSERT_GT(power, 0);
  struct Case {
    const char* what;
    int enemyId;
    std::vector<int> artifacts;
    float roll;  // the critical roll: 5 % chance
    float factor;
    bool critical;
  };
  const Case cases[] = {
      {"sword on defence 0.3", 10010, {}, 0.9f, 0.7f, false},
      {"defence halved by the artifact", 10010, {7}, 0.9f, 0.85f, false},
      {"no defence", 10020, {7}, 0.9f, 1.0f, false},
      {"an id the enemy table lacks", 777, {}, 0.9f, 1.0f, false},
      {"critical", 10010, {}, 0.01f, 0.7f * 2, true},
  };
  for (const Case& c : cases) {
    std::vector<int> own = c.artifacts;
    std::string list;
    for (int id : own) list += (list.empty() ? "" : ",") + std::to_string(id);
    fake().stored["ZhenWuDian"] = R"({"shenQiList":[)" + list + "]}";
    PlayerData::GetDataForId<ZhenWuDian>(DataEnum::ZhenWuDian).Load();
    fight->GetEnemyCreator()->enemyId = c.enemyId;
    engine::Random::SetScript({c.roll});
    bool critical = false;
    const float damage = fight->ComputeHitDamage(critical);
    EXPECT_NEAR(damage, c.factor * power, 1e-3f * power) << c.what;
    EXPECT_EQ(critical, c.critical) << c.what;
  }
}

TEST_F(FightRhythm, AHitRollsThePromotionOfTheCriticalChanceAndTheBoxFollows) {
  EXPECT_EQ(fight->playerInfoBox->txtCritical->text(), "暴击率5.0%");
  engine::Random::SetScript({0.9f, 0.1f});  // no critical; promotion (30 %) granted
  Hit();
  EXPECT_EQ(PlayerData::GetDataForId<Equipment>(DataEnum::Equipment)._Data.jianCriticalLv, 2);
  EXPECT_EQ(fight->playerInfoBox->txtCritical->text(), "暴击率5.2%");
}

TEST_F(FightRhythm, PowerBeyondTheRangeSaturatesTheHealthLoss) {
  EXPECT_EQ(EnemyAddin::HitLoss(1e30f), INT64_MAX);
  EXPECT_EQ(EnemyAddin::HitLoss(std::nanf("")), 0);
  EXPECT_EQ(EnemyAddin::HitLoss(250.9f), 250);
  fake().stored["ZhenWuDian"] = R"({"shenQiList":[8]})";
  PlayerData::GetDataForId<ZhenWuDian>(DataEnum::ZhenWuDian).Load();
  EXPECT_EQ(EnemyAddin::HitLoss(100), 110);
  EnemyAddin* enemy = Enemy();
  enemy->Hurt(1e30f, false);
  EXPECT_EQ(enemy->hp, 0);
}

// ---- automatic attack

class AutoAttack : public FightFixture {
 protected:
  AutoAttack() : FightFixture({{"YuQi", R"({"lv":1,"isUnlock":true})"}}) {
    Open();
    attacks = 0;
    Hero()->animationState()->Start.Add([this](engine::TrackEntry& e) {
      if (e.animationName().rfind("skill", 0) == 0) ++attacks;
    });
  }
  int attacks = 0;
};

TEST_F(AutoAttack, AttacksEveryPeriodCarryingTheOvershoot) {
  EXPECT_FLOAT_EQ(fight->curFingerFrame, 4);
  EXPECT_FLOAT_EQ(fight->autoAttackInterval, 0.25f);
  attacks = 0;
  // Frames of 0.1 s against a period of 0.25 s: carried, attacks come at 0.25 s spacing on
  // average (8 in 2 s); dropped, every third frame (7).
  for (int i = 0; i < 20; ++i) Step(1, 0.1f);
  EXPECT_EQ(attacks, 8);
  // A frame longer than a whole period does not stop it.
  Step(1, 0.6f);
  attacks = 0;
  Run(1);
  EXPECT_EQ(attacks, 4);
}

TEST_F(AutoAttack, ATapPausesItForTheRestartIntervalThenItResumesOnePeriodLater) {
  Run(0.3f);
  Tap();
  const int atTap = attacks;  // the tap's own attack
  EXPECT_EQ(fight->playerInfoBox->txtFrame->text(), "4.1次/秒");
  Run(1.9f);
  EXPECT_EQ(attacks, atTap);
  Run(0.1f + 0.25f - 3 * kDt);  // the pause ended at 2 s; the next attack comes 0.25 s later
  EXPECT_EQ(attacks, atTap);
  Run(4 * kDt);
  EXPECT_EQ(attacks, atTap + 1);
  EXPECT_EQ(fight->playerInfoBox->txtFrame->text(), "4.0次/秒");
}

// A burst running when the hero arrives: the rate is the burst's until its seconds are over,
// then the controller recomputes it by itself.
class BurstAtStart : public FightFixture {
 protected:
  BurstAtStart() : FightFixture({{"YuQi", R"({"lv":1,"isUnlock":true})"}}) {
    PlayerData::GetDataForId<YuQi>(DataEnum::YuQi).burstTime = 3;
    Open();
  }
};

TEST_F(BurstAtStart, TheRateIsRecomputedWhenTheBurstEnds) {
  EXPECT_FLOAT_EQ(fight->curFingerFrame, 8);
  Run(2.8f);  // the burst's seconds count from the hero's arrival, 0.5 s after the start
  EXPECT_FLOAT_EQ(fight->curFingerFrame, 8);
  PlayerData::GetDataForId<YuQi>(DataEnum::YuQi).burstTime = 0;  // the module's own count ran out
  Run(0.3f);
  EXPECT_FLOAT_EQ(fight->curFingerFrame, 4);
  EXPECT_EQ(fight->playerInfoBox->txtFrame->text(), "4.0次/秒");
}

// ---- catch reward

TEST_F(FightFixture, ACatchPaysTheRewardWithItsTextAndAlwaysCountsTheKill) {
  struct Case {
    int level;
    const char* silver;
    std::vector<std::string> texts;
  };
  const Case cases[] = {{1, "4", {"+4"}}, {2, "0", {}}, {3, "123456", {"+12.35万"}}};
  for (const Case& c : cases) {
    fake().stored["Level"] = R"({"curLevel":)" + std::to_string(c.level) + "}";
    PlayerData::ResetAllInit();
    PlayerData::GetCurrency().CtorLastCheck();
    auto& lv = PlayerData::GetDataForId<Level>(DataEnum::Level);
    const mpz_class silverBefore = PlayerData::GetCurrency().GetValue(CurrencyEnum::YinLiang);
    floating.clear();
    if (view) engine::GameObject::Destroy(view);
    Step();
    Open();
    EnemyAddin* enemy = Enemy();
    ASSERT_NE(enemy, nullptr);
    const int catches = lv.GetCatch();
    fight->OnCatchEnemy(enemy);
    Run(0.1f);
    EXPECT_EQ(PlayerData::GetCurrency().GetValue(CurrencyEnum::YinLiang) - silverBefore, mpz_class(c.silver))
        << "level " << c.level;
    EXPECT_EQ(floating, c.texts) << "level " << c.level;
    EXPECT_EQ(lv.GetCatch(), catches + 1) << "level " << c.level;
  }
}

// ---- weapon switch

TEST_F(FightFixture, AWeaponSwitchKeepsTheOldHeroHalfASecondThenNoneUntilTheNewOneLoads) {
  Open();
  engine::GameObject* old = Hero()->gameObject();
  fight->SwitchWeapon(4);  // the spear
  Run(0.45f);
  EXPECT_EQ(Hero() ? Hero()->gameObject() : nullptr, old);
  bool sawNone = false;
  for (int i = 0; i < 40 && (!Hero() || Hero()->gameObject() == old); ++i) {
    Step();
    if (!Hero()) {
      sawNone = true;
      Tap();  // starts nothing
      EXPECT_FALSE(fight->isFingerTap);
    }
  }
  EXPECT_TRUE(sawNone);
  ASSERT_NE(Hero(), nullptr);
  EXPECT_EQ(Hero()->skeleton()->skinName(), "qiang_1");
  EXPECT_EQ(HeroClip(), "daiji");
}

TEST_F(FightFixture, TwoSwitchesInOneFrameLeaveOneHero) {
  Open();
  DataHooks::SwitchWeapon(4);
  DataHooks::SwitchWeapon(1);
  Run(1);
  engine::GameObject* at = fight->GetZhujuePos()->gameObject();
  ASSERT_EQ(at->childCount(), 1);
  EXPECT_EQ(Hero()->skeleton()->skinName(), "jian_2");
  // Only that hero hits: one "fire" costs one hit's health.
  EnemyAddin* enemy = Enemy();
  const int64_t before = enemy->hp;
  Tap();
  Run(0.2f);
  EXPECT_EQ(before - enemy->hp, EnemyAddin::HitLoss(0.7f * static_cast<float>(GlobalFunc::GetAttributeValue(
                                                                static_cast<int>(EAttribute::Power)))));
}

TEST_F(FightFixture, TimersAndLoadsOfAGoneFightViewDoNothing) {
  Open();
  fight->SwitchWeapon(4);
  fight->SetFightTimeScale(0.1f, 0.3f);
  engine::GameObject::Destroy(view);
  Run(1);
  EXPECT_EQ(FightMgr::Instance.get(), nullptr);
  EXPECT_EQ(engine::GameObject::Find("Canvas/RootPanel")->childCount(), 0);
  // The data modules' calls find no fight and do nothing.
  DataHooks::SwitchWeapon(4);
  DataHooks::RefreshAtkSpeed();
  DataHooks::StopFinger();
  DataHooks::ShowAlwayPlayerInfo();
  Run(1);
  EXPECT_EQ(engine::GameObject::Find("Canvas/RootPanel")->childCount(), 0);
}

}  // namespace
