// A trial of the shipped game under a stand-in trial display, with the automatic attack
// unlocked: taps start nothing, the hero strikes only by itself at its normal rate, and when
// the time is up the score is recorded and the finishing move ends the trial once.
#include <gtest/gtest.h>

#include "battle/BattleHooks.h"
#include "battle/EnemyCreator.h"
#include "battle/FightMgr.h"
#include "battle/ShiLianBossAddin.h"
#include "config/HelperMgr.h"
#include "config/ShiLianBossHelper.h"
#include "core/PlatformMgr.h"
#include "data/PlayerData.h"
#include "data/YuQi.h"
#include "data/ZJShiLian.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/Harness.h"
#include "support/battle/StubTrialDisplay.h"

namespace {

class ShippedTrial : public ::testing::Test {
 protected:
  ShippedTrial() {
    PlatformMgr::ResetInstance();
    HelperMgr::ResetInstance();
  }
  ~ShippedTrial() override {
    HelperMgr::ResetInstance();
    PlatformMgr::ResetInstance();
  }
  static EnemyAddin* Enemy() { return FightMgr::Instance->GetEnemyCreator()->curEnemy.get(); }
};

TEST_F(ShippedTrial, OnlyTheAutomaticAttackStrikesAndTheEndRecordsTheScoreOnce) {
  testing_support::Harness h;
  ASSERT_TRUE(h.Boot());
  ASSERT_TRUE(h.StepUntil([] { return FightMgr::Instance.get() && FightMgr::Instance->zhuJueSpine.get() && Enemy(); }, 20));
  FightMgr* fight = FightMgr::Instance.get();
  YuQi& yuqi = PlayerData::GetDataForId<YuQi>(DataEnum::YuQi);
  yuqi.Unlock();
  fight->RefreshAtkSpeed();
  const float rate = yuqi.GetNormalAtkSpeed();
  ASSERT_GT(rate, 0);

  testing_support::StubTrialDisplay* display = fight->bigBossPanel->AddComponent<testing_support::StubTrialDisplay>();
  BattleHooks::TrialPanelInit.Install([](engine::GameObject* d, int id, EnemyAddin* u) {
    if (auto* s = d ? d->GetComponent<testing_support::StubTrialDisplay>() : nullptr) s->Init(id, dynamic_cast<ShiLianBossAddin*>(u));
  });
  const int bossId = 10010;
  fight->StartShiLianFight(bossId);
  ASSERT_TRUE(h.StepUntil([] { return dynamic_cast<ShiLianBossAddin*>(Enemy()) != nullptr; }, 10));
  auto* boss = dynamic_cast<ShiLianBossAddin*>(Enemy());
  ASSERT_EQ(display->unit, boss);

  // Taps all through the trial; none of them starts an attack or raises the rate.
  int hits = 0;
  int64_t last = 0;
  for (int frame = 0; !display->stopped; ++frame) {
    ASSERT_LT(frame, 60 * 70) << "the trial's time never ran out";
    if (frame % 6 == 0) fight->OnPointUp();
    h.Step();
    if (boss->TotalHurt() != last) ++hits;
    last = boss->TotalHurt();
    ASSERT_FALSE(fight->isFingerTap);
    if (!display->started) ASSERT_EQ(hits, 0) << "a hit before the display started the fight";
  }
  EXPECT_FLOAT_EQ(fight->curFingerFrame, rate);
  const float limit = static_cast<float>(HelperMgr::Get<ShiLianBossHelper>().GetLimitTime(bossId));
  EXPECT_NEAR(static_cast<float>(hits), rate * limit, 2.0f);
  EXPECT_EQ(display->recorded, boss->TotalHurt());
  EXPECT_EQ(PlayerData::GetDataForId<ZJShiLian>(DataEnum::ZJShiLian).GetBossHurt(bossId), display->recorded);
  EXPECT_EQ(boss->hp, 9999);

  h.Run(5);
  EXPECT_EQ(display->exits, 1);
  EXPECT_EQ(boss->TotalHurt(), display->recorded);  // the paused hero strikes no more
  engine::GameObject* fx = boss->dazhao.get();
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->transform()->parent(), fight->GetZhujuePos());
}

}  // namespace
