// The level boss of the shipped game: started from the fight view, beaten by the hero's hits,
// and the run goes on at level 2; a timer of a won fight outliving its scene does nothing.
#include <gtest/gtest.h>

#include "battle/EnemyAddin.h"
#include "battle/EnemyCreator.h"
#include "battle/FightMgr.h"
#include "config/HelperMgr.h"
#include "config/LevelHelper.h"
#include "core/GlobalFunc.h"
#include "core/PlatformMgr.h"
#include "data/Level.h"
#include "data/PlayerData.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/SceneManager.h"
#include "engine/scene/GameObject.h"
#include "support/Harness.h"

namespace {

// The singletons outlive a harness, so they are reset on both sides of each test. The harness is a
// local of the test body and is gone before the destructor resets them.
class ShippedBoss : public ::testing::Test {
 protected:
  ShippedBoss() {
    PlatformMgr::ResetInstance();
    HelperMgr::ResetInstance();
  }
  ~ShippedBoss() override {
    HelperMgr::ResetInstance();
    PlatformMgr::ResetInstance();
  }
  Level& Lv() { return PlayerData::GetDataForId<Level>(DataEnum::Level); }
  // Null between enemies, which the tests use as the sign that the boss has fallen.
  // FightMgr::Instance must exist before the call.
  static EnemyAddin* Enemy() { return FightMgr::Instance->GetEnemyCreator()->curEnemy.get(); }
  // The hero's "fire" hits until the boss falls.
  static bool HitUntilDown(testing_support::Harness& h) {
    engine::TrackEntry entry;
    const engine::SkeletonEvent fire{"fire"};
    // The cap turns a boss that cannot be beaten into a failed test instead of an endless loop.
    for (int i = 0; i < 200000 && Enemy(); ++i) {
      FightMgr::Instance->HandleSpineEvent(entry, fire);
      // One frame per 200 hits (i = 199, 399 and so on), so the game's updates run during the
      // beating, at most 1000 times.
      if (i % 200 == 199) h.Step();
    }
    return !Enemy();
  }
};

TEST_F(ShippedBoss, TheLevelOneBossFallsAndTheRunGoesOnAtLevelTwo) {
  testing_support::Harness h;
  ASSERT_TRUE(h.Boot());
  ASSERT_TRUE(h.StepUntil([] { return FightMgr::Instance.get() && FightMgr::Instance->zhuJueSpine.get() && Enemy(); }, 20));
  FightMgr* fight = FightMgr::Instance.get();
  ASSERT_EQ(fight->curLevel, 1);
  fight->StartBoss(HelperMgr::Get<LevelHelper>().GetBoss(1));
  // An ordinary enemy may still be the current one just after StartBoss, so the wait is for the
  // type and not for just any enemy.
  ASSERT_TRUE(h.StepUntil([] { return Enemy() && dynamic_cast<BossAddin*>(Enemy()); }, 10));
  h.Run(0.6);
  ASSERT_FALSE(fight->isPauseGame);
  ASSERT_TRUE(HitUntilDown(h));
  EXPECT_TRUE(fight->isPauseGame);
  // The level is not raised at the hit itself but by a delayed step of the victory, which this run
  // outlasts.
  h.Run(4.5);
  EXPECT_EQ(Lv().GetCurLevel(), 2);
  fight->ExitBoss();
  ASSERT_TRUE(h.StepUntil([] { return Enemy() != nullptr; }, 10));
  // The enemy after the exit must come from level 2's row, so the new level has reached the
  // spawner and not just the saved data.
  EXPECT_EQ(Enemy()->configId, HelperMgr::Get<LevelHelper>().GetXiaoGuai(2));
  h.Run(0.6);
  EXPECT_FALSE(fight->isPauseGame);
}

TEST_F(ShippedBoss, AWonFightsTimerAfterTheMainSceneReloadsDoesNothing) {
  testing_support::Harness h;
  ASSERT_TRUE(h.Boot());
  ASSERT_TRUE(h.StepUntil([] { return FightMgr::Instance.get() && FightMgr::Instance->zhuJueSpine.get() && Enemy(); }, 20));
  FightMgr::Instance->StartBoss(HelperMgr::Get<LevelHelper>().GetBoss(1));
  ASSERT_TRUE(h.StepUntil([] { return Enemy() && dynamic_cast<BossAddin*>(Enemy()); }, 10));
  h.Run(0.6);
  ASSERT_TRUE(HitUntilDown(h));
  // Reloads the scene that is already active while the victory's delay is still pending.
  engine::SceneManager::LoadSceneAsync("AddressResources/Scenes/" + engine::SceneManager::ActiveSceneName() + ".scene", true);
  // Longer than the 4.5 s that suffice for the level-up in the test above, so a surviving timer
  // would have fired by now.
  h.Run(5);
  ASSERT_NE(FightMgr::Instance.get(), nullptr);  // the new scene's fight view
  EXPECT_EQ(Lv().GetCurLevel(), 1);
  EXPECT_EQ(engine::GameObject::Find("Canvas/OpenPanelMgr/UIBossFightWinPanel"), nullptr);
}

}  // namespace
