// The core's start-up and orderly end on the whole game, booted from the shipped content:
// the save codec takes its key from the settings at the start, and the documents saved last
// are written when the run ends.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core/CoreHooks.h"
#include "core/SaveSystem.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "support/Harness.h"
#include "support/core/PlatformWorld.h"

namespace {

// Frames of exactly one fixed step (0.02 s), so that the save timers follow the clock.
constexpr float kFrame = 0.02f;

class SaveCache : public PlatformWorld {
 protected:
  void Frames(int n) { h.Step(kFrame, n); }
};

class SaveSystemTest : public ::testing::Test {
 protected:
  void TearDown() override { SaveSystem::ResetToDefaults(); }
};

TEST_F(SaveCache, SaveShortlyBeforeAnOrderlyEndIsWritten) {
  // The shutdown hooks are registered when the run boots.
  ASSERT_TRUE(h.Boot());
  Frames(1);
  mgr().SaveData(DataEnum::Setup, "{\"music\":false}");
  Frames(2);  // 0.04 s: still pending
  EXPECT_TRUE(fake().writes.empty());
  h.runtime().Shutdown();
  ASSERT_EQ(fake().writes.size(), 1u);
  EXPECT_EQ(fake().writes[0].key, "Setup");
  EXPECT_EQ(fake().writes[0].data, "{\"music\":false}");
  EXPECT_TRUE(mgr()._saveCacheTime.empty());
}

TEST_F(SaveCache, AFailedWriteAtTheEndLosesNoOtherDocument) {
  ASSERT_TRUE(h.Boot());
  Frames(1);
  fake().failingKeys = {"Currency", "Shop"};
  mgr().SaveData(DataEnum::Currency, "{\"c\":1}");
  mgr().SaveData(DataEnum::Bag, "{\"lv\":2}");
  mgr().SaveData(DataEnum::Shop, "{\"s\":3}");
  mgr().SaveData(DataEnum::Talent, "{\"t\":4}");
  engine::LogCapture log;
  h.runtime().Shutdown();
  EXPECT_EQ(fake().stored, (std::map<std::string, std::string>{{"Bag", "{\"lv\":2}"}, {"Talent", "{\"t\":4}"}}));
  EXPECT_TRUE(mgr()._saveCacheTime.empty());
  std::vector<std::string> errors;
  for (auto& line : log.Lines())
    if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("\"Currency\""), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("no space left for Currency"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("\"Shop\""), std::string::npos) << errors[1];
}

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
