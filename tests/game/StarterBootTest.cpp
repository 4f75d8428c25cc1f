// The whole game, booted from the shipped content the way the program boots it.
#include <gtest/gtest.h>

#include "config/HelperMgr.h"
#include "engine/scene/GameObject.h"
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
  ASSERT_EQ(mgr.configKey.size(), 61u);
  for (const std::string& name : mgr.configKey) EXPECT_GT(mgr.config.at(name)->RowCount(), 0u) << name;
  for (auto& line : h.log().Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
  HelperMgr::ResetInstance();
}
