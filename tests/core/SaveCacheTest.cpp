#include <gtest/gtest.h>

#include <map>

#include "support/core/PlatformWorld.h"
#include "engine/platform/Log.h"

namespace {

// Frames of exactly one fixed step (0.02 s), so that the save timers follow the clock.
constexpr float kFrame = 0.02f;

class SaveCache : public PlatformWorld {
 protected:
  void Frames(int n) { h.Step(kFrame, n); }
  double Now() const { return engine::Time::unscaledTime(); }
};

TEST_F(SaveCache, ThreeSavesApartGiveOneWriteAfterTheThird) {
  mgr().SaveData(DataEnum::Currency, "{\"v\":1}");
  Frames(3);  // 0.06 s
  mgr().SaveData(DataEnum::Currency, "{\"v\":2}");
  Frames(3);
  mgr().SaveData(DataEnum::Currency, "{\"v\":3}");
  const double third = Now();
  Frames(4);
  EXPECT_TRUE(fake().writes.empty());
  Frames(4);
  ASSERT_EQ(fake().writes.size(), 1u);
  const auto& w = fake().writes[0];
  EXPECT_EQ(w.key, "Currency");
  EXPECT_EQ(w.data, "{\"v\":3}");
  EXPECT_TRUE(w.cloud);
  EXPECT_NEAR(w.atTime - third, 0.1, kFrame + 1e-6);
  EXPECT_TRUE(mgr()._saveCacheTime.empty());
  EXPECT_EQ(mgr()._saveCacheData.at(DataEnum::Currency), "{\"v\":3}");  // the text stays
}

TEST_F(SaveCache, TwoModulesInOneFrameWrittenInTheSameFixedStep) {
  mgr().SaveData(DataEnum::Bag, "{\"lv\":2}");
  mgr().SaveData(DataEnum::Shop, "{\"items\":[]}");
  Frames(10);
  ASSERT_EQ(fake().writes.size(), 2u);
  EXPECT_EQ(fake().writes[0].atTime, fake().writes[1].atTime);
  std::set<std::string> keys{fake().writes[0].key, fake().writes[1].key};
  EXPECT_EQ(keys, (std::set<std::string>{"Bag", "Shop"}));
}

TEST_F(SaveCache, SavingFasterThanTheQuietPeriodDefersTheWrite) {
  for (int i = 0; i < 30; ++i) {
    mgr().SaveData(DataEnum::Level, "{\"lv\":" + std::to_string(i) + "}");
    Frames(2);  // 0.04 s between saves
  }
  EXPECT_TRUE(fake().writes.empty());
  Frames(6);
  ASSERT_EQ(fake().writes.size(), 1u);
  EXPECT_EQ(fake().writes[0].data, "{\"lv\":29}");
}

TEST_F(SaveCache, LoadBeforeTheFlushAnswersTheStoredText) {
  fake().stored["WuXue"] = "{\"old\":true}";
  mgr().SaveData(DataEnum::WuXue, "{\"new\":true}");
  EXPECT_EQ(mgr().LoadData("WuXue"), std::optional<std::string>("{\"old\":true}"));
  EXPECT_EQ(mgr().LoadData("Bag"), std::nullopt);
  Frames(10);
  EXPECT_EQ(mgr().LoadData("WuXue"), std::optional<std::string>("{\"new\":true}"));
}

TEST_F(SaveCache, PendingDocumentLaterOverwritesAnImmediateSave) {
  mgr().SaveData(DataEnum::LoginTime, "{\"cached\":1}");
  mgr().SaveDataNow("LoginTime", "{\"now\":1}", false);
  ASSERT_EQ(fake().writes.size(), 1u);
  EXPECT_FALSE(fake().writes[0].cloud);
  EXPECT_EQ(fake().stored["LoginTime"], "{\"now\":1}");
  Frames(10);
  EXPECT_EQ(fake().stored["LoginTime"], "{\"cached\":1}");
}

// A run of the boot fixture, whose start-up registers the flush at the orderly end.
class SaveCacheAtTheEnd : public ::testing::Test {
 protected:
  void Frames(int n) { h.Step(kFrame, n); }
  PlatformMgr& mgr() { return platform.mgr(); }
  FakePlatform& fake() { return platform.fake(); }

  FakePlatformScope platform;
  testing_support::Harness h{{.assetsDir = testing_support::FixturePath("boot")}};
};

TEST_F(SaveCacheAtTheEnd, SaveShortlyBeforeAnOrderlyEndIsWritten) {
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

TEST_F(SaveCacheAtTheEnd, AFailedWriteAtTheEndLosesNoOtherDocument) {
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

TEST_F(SaveCache, TimersStopInFramesWithoutAFixedStep) {
  mgr().SaveData(DataEnum::Talent, "{}");
  // Frames of 0.005 s: one fixed step every fourth frame, each advancing the timer 0.005 s.
  for (int i = 0; i < 40; ++i) h.Step(0.005f);  // 0.2 s of time
  EXPECT_TRUE(fake().writes.empty());
  for (int i = 0; i < 50; ++i) h.Step(0.005f);
  EXPECT_EQ(fake().writes.size(), 1u);
}

TEST_F(SaveCache, SaveKeysAreTheMemberNames) {
  const std::pair<DataEnum, const char*> ids[] = {
      {DataEnum::Currency, "Currency"},   {DataEnum::Qitiandenglu, "Qitiandenglu"},
      {DataEnum::LingLongTa, "LingLongTa"}, {DataEnum::Pay, "Pay"},
      {DataEnum::ZJShiLian, "ZJShiLian"},
  };
  for (auto& [id, name] : ids) mgr().SaveData(id, name);
  Frames(10);
  ASSERT_EQ(fake().writes.size(), std::size(ids));
  for (auto& [id, name] : ids) EXPECT_EQ(fake().stored.at(name), name);
  EXPECT_EQ(DataEnumName(static_cast<DataEnum>(77)), "77");
  EXPECT_EQ(DataEnumFromName("Tianjiazhuomian"), DataEnum::Tianjiazhuomian);
  EXPECT_EQ(DataEnumFromName("Nope"), std::nullopt);
}

}  // namespace
