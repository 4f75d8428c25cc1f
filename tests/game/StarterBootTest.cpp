// The whole game, booted from the shipped content the way the program boots it.
#include <gtest/gtest.h>

#include "config/HelperMgr.h"
#include "core/GlobalFunc.h"
#include "core/PlatformMgr.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "support/Harness.h"

// The whole start-up from the boot scene, on the shipped content: the platform initialisation
// loads every table, and the main scene comes up.
TEST(StarterBoot, TheGameBootsIntoTheMainSceneWithEveryReaderLoaded) {
  HelperMgr::ResetInstance();
  testing_support::Harness h;
  ASSERT_TRUE(h.Boot());
  h.Run(3.0);
  EXPECT_NE(engine::GameObject::Find("Canvas/RootPanel/MainPanel"), nullptr);
  auto& mgr = HelperMgr::Instance();
  ASSERT_EQ(mgr.configKey.size(), 62u);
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
