// The core's start-up on the whole game, booted from the shipped content: the save codec
// takes its key from the settings, and a reset of every module reloads the boot scene.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/CoreHooks.h"
#include "core/SaveSystem.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "support/Harness.h"
#include "support/core/FakePlatform.h"

namespace {

class SaveSystemTest : public ::testing::Test {
 protected:
  void TearDown() override { SaveSystem::ResetToDefaults(); }
};

TEST(OfflinePlatform, ClearAllDataResetsModulesThenReloadsTheBootScene) {
  FakePlatformScope platform;
  testing_support::Harness h;
  ASSERT_TRUE(h.Boot());
  h.Step();
  engine::GameObject* marker = engine::GameObject::Create("Marker");
  std::vector<std::string> order;
  CoreHooks::ClearPlayerData.Install([&] {
    order.push_back("clear");
    // Every module saves its default document through the save cache.
    PlatformMgr::Instance().SaveData(DataEnum::Setup, "{\"sound\":true}");
  });
  platform.fake().SDKBass::ClearAllData();
  EXPECT_EQ(order, std::vector<std::string>{"clear"});
  engine::Ref<engine::GameObject> markerRef(marker);
  h.Step();
  EXPECT_FALSE(markerRef);  // the boot scene replaced the scene
  EXPECT_NE(engine::GameObject::Find("Canvas"), nullptr);
  // The reset document reaches the platform layer through the cache (no timer scene object
  // here: flushed at the orderly end).
  h.runtime().Shutdown();
  ASSERT_EQ(platform.fake().writes.size(), 1u);
  EXPECT_EQ(platform.fake().writes[0].key, "Setup");
}

TEST_F(SaveSystemTest, SettingsInstallTheKeyAtStart) {
  testing_support::TempDir dir;
  auto file = dir.path() / "key.json";
  std::ofstream(file) << R"({"save":{"encryptKey":"ABCDEFGH","iv":"0001020304050607"}})";
  testing_support::HarnessOptions o;
  o.settingsFile = file.string();
  testing_support::Harness h(o);
  ASSERT_TRUE(h.Boot());
  EXPECT_NE(SaveSystem::StringToByteString(""), "K+Hh5hcwbik=");
  EXPECT_FALSE(h.log().Contains("ABCDEFGH"));
}

TEST_F(SaveSystemTest, ShippedSettingsHoldTheDefaults) {
  testing_support::Harness h;
  ASSERT_TRUE(h.Boot());
  EXPECT_EQ(SaveSystem::StringToByteString("{}"), "AELDL5DwTGE=");
}

}  // namespace
