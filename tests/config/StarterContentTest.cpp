// The game's own content, loaded the way the game loads it: the merged asset the build made
// from assets/config, read through the asset store of a headless engine.
#include <gtest/gtest.h>

#include "config/CanshuHelper.h"
#include "config/ConfigHooks.h"
#include "config/HelperMgr.h"
#include "config/LevelEnemyHelper.h"
#include "config/LevelHelper.h"
#include "config/ShiLianBossHelper.h"
#include "config/ShopItemPoolHelper.h"
#include "config/WeaponHelper.h"
#include "config/WuXueHelper.h"
#include "support/Harness.h"

// Boots the configuration anew for each test, so a test sees neither readers nor search indexes
// left by another one. The harness is a member, so its engine exists before SetUp asks for the
// tables.
class StarterContent : public ::testing::Test {
 protected:
  void SetUp() override {
    ConfigHooks::Reset();
    HelperMgr::ResetInstance();
    HelperMgr::Instance().ConfigHelper([this] { ++finished_; });
  }
  // Runs before harness_ is destroyed, so the manager goes while the engine still stands.
  void TearDown() override { HelperMgr::ResetInstance(); }

  testing_support::Harness harness_;
  int finished_ = 0;
};

TEST_F(StarterContent, BootsWithEveryReaderLoaded) {
  // Nothing waits between SetUp and this line, so the load must have called back by the time
  // ConfigHelper returned, and exactly once.
  EXPECT_EQ(finished_, 1);
  auto& mgr = HelperMgr::Instance();
  // Adding or removing a reader changes this count, so the number has to move with the list of
  // readers.
  ASSERT_EQ(mgr.configKey.size(), 62u);
  for (const std::string& name : mgr.configKey) EXPECT_GT(mgr.config.at(name)->RowCount(), 0u) << name;
}

TEST_F(StarterContent, EveryParameterReads) {
  auto& canshu = HelperMgr::Get<CanshuHelper>();
  for (const ParameterKey& p : CanshuHelper::ParameterKeys()) EXPECT_NO_THROW(canshu.GetValue(p.key)) << p.key;
  // The pass level must lie within the level table, since the ladder test walks from level 1 up to
  // it.
  EXPECT_GE(HelperMgr::Get<LevelHelper>().GetLen(), canshu.GetPassLvId());
}

TEST_F(StarterContent, TheLadderAndTheDuelDrawsHoldTogether) {
  auto& levels = HelperMgr::Get<LevelHelper>();
  auto& enemies = HelperMgr::Get<LevelEnemyHelper>();
  for (int lv = 1; lv <= HelperMgr::Get<CanshuHelper>().GetPassLvId(); ++lv) {
    EXPECT_EQ(enemies.GetEnemyType(levels.GetBoss(lv)), EEnemyType::Boss) << lv;
    EXPECT_EQ(enemies.GetEnemyType(levels.GetXiaoGuai(lv)), EEnemyType::XiaoGuai) << lv;
  }
  auto& arts = HelperMgr::Get<WuXueHelper>();
  auto& weapons = HelperMgr::Get<WeaponHelper>();
  for (int q = 1; q <= 5; ++q) {
    // The draws are random, so one run samples one art and one weapon per quality. The weapon is
    // drawn for the art's own kind, which shows that the two tables fit together.
    int art = arts.RandWuXueWithQuality(static_cast<EQuality>(q));
    EXPECT_EQ(arts.GetQuality(art), static_cast<EQuality>(q));
    auto kind = static_cast<EWeaponType>(arts.GetWuXueType(art));
    int weapon = weapons.RandEquipIdWithWeaponType(kind, static_cast<EQuality>(q));
    EXPECT_EQ(weapons.GetWeaponTypeWithEquipId(weapon), kind) << q;
  }
  // GetBossId answers 0 when the table has no boss, so each weekday from 0 to 6 must give
  // something else.
  for (int week = 0; week < 7; ++week) EXPECT_NE(HelperMgr::Get<ShiLianBossHelper>().GetBossId(week), 0) << week;
  auto& pool = HelperMgr::Get<ShopItemPoolHelper>();
  pool.BuildSearchIndex();
  EXPECT_FALSE(pool.GetSearchIndexList().empty());
}
