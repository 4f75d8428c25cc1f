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
#include "core/GlobalFunc.h"
#include "core/PlatformMgr.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "support/Harness.h"

class StarterContent : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetConfigHooks();
    HelperMgr::ResetInstance();
    HelperMgr::Instance().ConfigHelper([this] { ++finished_; });
  }
  void TearDown() override { HelperMgr::ResetInstance(); }

  testing_support::Harness harness_;
  int finished_ = 0;
};

TEST_F(StarterContent, BootsWithEveryReaderLoaded) {
  EXPECT_EQ(finished_, 1);
  auto& mgr = HelperMgr::Instance();
  ASSERT_EQ(mgr.configKey.size(), 61u);
  for (const std::string& name : mgr.configKey) EXPECT_GT(mgr.config.at(name)->RowCount(), 0u) << name;
}

TEST_F(StarterContent, EveryParameterReads) {
  auto& canshu = HelperMgr::Get<CanshuHelper>();
  for (const ParameterKey& p : CanshuHelper::ParameterKeys()) EXPECT_NO_THROW(canshu.GetValue(p.key)) << p.key;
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
    int art = arts.RandWuXueWithQuality(static_cast<EQuality>(q));
    EXPECT_EQ(arts.GetQuality(art), static_cast<EQuality>(q));
    auto kind = static_cast<EWeaponType>(arts.GetWuXueType(art));
    int weapon = weapons.RandEquipIdWithWeaponType(kind, static_cast<EQuality>(q));
    EXPECT_EQ(weapons.GetWeaponTypeWithEquipId(weapon), kind) << q;
  }
  for (int week = 0; week < 7; ++week) EXPECT_NE(HelperMgr::Get<ShiLianBossHelper>().GetBossId(week), 0) << week;
  auto& pool = HelperMgr::Get<ShopItemPoolHelper>();
  pool.BuildSearchIndex();
  EXPECT_FALSE(pool.GetSearchIndexList().empty());
}

// The whole start-up from the boot scene, on the shipped content: the platform initialisation
// loads every table, and the main scene comes up.
TEST(StarterBoot, TheGameBootsIntoTheMainSceneWithEveryReaderLoaded) {
  HelperMgr::ResetInstance();
  testing_support::Harness h;
  ASSERT_TRUE(h.Boot());
  h.Run(3.0);
  EXPECT_NE(engine::GameObject::Find("Canvas/RootPanel/MainPanel"), nullptr);
  auto& mgr = HelperMgr::Instance();
  ASSERT_EQ(mgr.configKey.size(), 61u);
  for (const std::string& name : mgr.configKey) EXPECT_GT(mgr.config.at(name)->RowCount(), 0u) << name;
  for (auto& line : h.log().Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
  HelperMgr::ResetInstance();
}

// A gain toast in the shipped game names the currency and the item from the shipped tables.
TEST(StarterBoot, GainToastsNameWhatWasGained) {
  // A facade left by an earlier start would skip the table load.
  PlatformMgr::ResetInstance();
  HelperMgr::ResetInstance();
  testing_support::Harness h;
  ASSERT_TRUE(h.Boot());
  h.Run(3.0);
  ASSERT_NE(engine::GameObject::Find("Canvas/UIMorePiaoZiAddin"), nullptr);
  GlobalFunc::ShowGetCurrencyPz(1, mpz_class("123456789"), true);
  GlobalFunc::ShowGetItemPz(10000, 2);
  h.Run(0.3);
  std::vector<std::string> cards;
  engine::GameObject* stack = engine::GameObject::Find("Canvas/UIMorePiaoZiAddin/Stack");
  ASSERT_NE(stack, nullptr);
  for (int i = 0; i < stack->childCount(); ++i)
    if (stack->GetChild(i)->activeSelf()) cards.push_back(stack->GetChild(i)->GetComponentInChildren<engine::Text>(true)->text());
  EXPECT_EQ(cards, (std::vector<std::string>{"获得银两+1.23亿", "获得<#ffffff>木剑</color>*2"}));
  HelperMgr::ResetInstance();
  PlatformMgr::ResetInstance();
}
