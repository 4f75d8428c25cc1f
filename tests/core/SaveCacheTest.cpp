/*
 * Checks when documents handed to PlatformMgr::SaveData reach the platform layer. A save only
 * parks the text; the write follows 0.1 s after the module's last save, or 1 s after the first
 * save of a burst that never pauses, and carries the newest text. SaveCache drives this through
 * engine frames, SaveCacheAtTheEnd through a booted run and its shutdown, and SaveCacheTicks by
 * calling UpdateSaveCache on its own clock. Results are read from the fake platform's list of
 * writes and its store.
 */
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
  // Four frames end 0.08 s after the third save, inside the 0.1 s wait, and four more reach 0.16
  // s. Had the wait counted from the first save, 0.12 s earlier, the write would already be there.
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
  // The times must be equal, but the keys are compared as a set because the order of the two
  // writes is left open.
  EXPECT_EQ(fake().writes[0].atTime, fake().writes[1].atTime);
  std::set<std::string> keys{fake().writes[0].key, fake().writes[1].key};
  EXPECT_EQ(keys, (std::set<std::string>{"Bag", "Shop"}));
}

TEST_F(SaveCache, SavingFasterThanTheQuietPeriodDefersTheWrite) {
  // Saves 0.04 s apart never leave the quiet period, so only the 1 s bound writes during the
  // burst; the last document follows 0.1 s after the last save.
  std::vector<std::pair<double, std::string>> saves;
  for (int i = 0; i < 30; ++i) {
    saves.emplace_back(Now(), "{\"lv\":" + std::to_string(i) + "}");
    mgr().SaveData(DataEnum::Level, saves.back().second);
    Frames(2);  // 0.04 s between saves
  }
  // The saves run from 0 to 1.16 s and the loop leaves the clock at 1.2 s. That is past the 1 s
  // bound but short of 1.26 s, when the last save's wait ends, so exactly one write is due.
  const double first = saves.front().first, last = saves.back().first;
  ASSERT_EQ(fake().writes.size(), 1u);
  const auto& w = fake().writes[0];
  EXPECT_NEAR(w.atTime - first, 1.0, kFrame + 1e-6);
  // The document written is the newest one saved before the frame of the write (a save at
  // the same clock time comes after that frame).
  std::string newest;
  for (auto& [t, doc] : saves)
    if (t < w.atTime - 1e-9) newest = doc;
  EXPECT_EQ(w.data, newest);
  Frames(6);
  ASSERT_EQ(fake().writes.size(), 2u);
  EXPECT_EQ(fake().writes[1].data, "{\"lv\":29}");
  EXPECT_NEAR(fake().writes[1].atTime - last, 0.1, kFrame + 1e-6);
}

TEST_F(SaveCache, LoadBeforeTheFlushAnswersTheStoredText) {
  fake().stored["WuXue"] = "{\"old\":true}";
  mgr().SaveData(DataEnum::WuXue, "{\"new\":true}");
  // LoadData reads the platform's store and not the pending cache, so a reader gets the old text
  // until the flush.
  EXPECT_EQ(mgr().LoadData("WuXue"), std::optional<std::string>("{\"old\":true}"));
  EXPECT_EQ(mgr().LoadData("Bag"), std::nullopt);
  Frames(10);
  EXPECT_EQ(mgr().LoadData("WuXue"), std::optional<std::string>("{\"new\":true}"));
}

TEST_F(SaveCache, PendingDocumentLaterOverwritesAnImmediateSave) {
  mgr().SaveData(DataEnum::LoginTime, "{\"cached\":1}");
  // The immediate save leaves the pending entry for the same key in place. When that timer runs
  // out, the older cached text replaces the newer one, so mixing both calls on one key needs care.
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

  // Declared before the harness, so the fake layer is in place when the harness is built and is
  // destroyed after it.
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
  // The failing documents are mixed with good ones: a flush that stopped at its first failure
  // would lose those still waiting behind it.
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
  // A value without a name turns into its decimal digits, whereas an unknown name gives nullopt on
  // the way back.
  EXPECT_EQ(DataEnumName(static_cast<DataEnum>(77)), "77");
  EXPECT_EQ(DataEnumFromName("Tianjiazhuomian"), DataEnum::Tianjiazhuomian);
  EXPECT_EQ(DataEnumFromName("Nope"), std::nullopt);
}

// The cache driven in ticks of 0.01 s on a clock of the test's own, so that saves can come
// at any interval.
class SaveCacheTicks : public ::testing::Test {
 protected:
  // The lambda reads the member now, which is declared before platform and therefore outlives the
  // fake that holds the lambda.
  SaveCacheTicks() { platform.fake().clock = [this] { return now; }; }
  PlatformMgr& mgr() { return platform.mgr(); }
  FakePlatform& fake() { return platform.fake(); }
  void Tick(int n) {
    for (int i = 0; i < n; ++i) {
      // The clock moves before the update, so a write made in this tick carries the time at the
      // tick's end.
      now += kTick;
      mgr().UpdateSaveCache(static_cast<float>(kTick));
    }
  }
  std::vector<double> WriteTimes() {
    std::vector<double> out;
    for (auto& w : fake().writes) out.push_back(w.atTime);
    return out;
  }

  static constexpr double kTick = 0.01;
  double now = 0;
  FakePlatformScope platform;
};

TEST_F(SaveCacheTicks, ASteadyStreamOfSavesIsWrittenEverySecond) {
  // 61 saves, 0.05 s apart: t = 0 to 3 s.
  for (int i = 0; i <= 60; ++i) {
    mgr().SaveData(DataEnum::Currency, std::to_string(i));
    // No tick follows the last save, so lastSave is 60 times 5 ticks, 3.0 s, and its write is due
    // at 3.1 s.
    if (i < 60) Tick(5);
  }
  const double lastSave = now;
  Tick(30);
  const std::vector<double> expected = {1.0, 2.0, 3.0, lastSave + 0.1};
  const auto times = WriteTimes();
  ASSERT_EQ(times.size(), expected.size());
  for (size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], expected[i], kTick + 1e-6) << "write " << i;
  EXPECT_EQ(fake().writes.back().data, "60");
  // Each write carries the newest document of its moment (one save per 0.05 s).
  for (size_t i = 0; i + 1 < times.size(); ++i) {
    // Turns a write time into the number of the latest save, 20 at 1.0 s. Save 20 is made only
    // after the tick that reaches 1.0 s, so a write in that tick carries 19, and both are
    // accepted. The 1e-6 keeps rounding from pushing the quotient below a whole number.
    const int savedBy = static_cast<int>((times[i] + 1e-6) / 0.05);
    const int written = std::stoi(fake().writes[i].data);
    EXPECT_TRUE(written == savedBy || written == savedBy - 1) << "write " << i << ": " << written;
  }
}

TEST_F(SaveCacheTicks, QuietPeriodAndBoundMeetOnlyWhereTheyShould) {
  struct Case {
    const char* what;
    std::vector<double> saveTimes;  // seconds, ascending
    std::vector<double> writeTimes;
  };
  // With saves 0.09 s apart, the last wait ends at 0.9 + 0.1 s, just when the bound does, and the
  // two must give one write. After the pause, the bound counts afresh from the save at 0.3 s. In
  // the last row 1.0 s comes from the bound and 1.6 s from the wait after the save at 1.5 s.
  const Case cases[] = {
      {"one save", {0.0}, {0.1}},
      {"two saves 0.05 s apart", {0.0, 0.05}, {0.15}},
      {"saves 0.09 s apart up to 0.9 s", {0.0, 0.09, 0.18, 0.27, 0.36, 0.45, 0.54, 0.63, 0.72, 0.81, 0.9}, {1.0}},
      {"a pause of 0.1 s restarts the bound", {0.0, 0.05, 0.3, 0.35, 0.4}, {0.15, 0.5}},
      {"saves 0.05 s apart up to 1.5 s",
       {0.0, 0.05, 0.1, 0.15, 0.2, 0.25, 0.3, 0.35, 0.4, 0.45, 0.5, 0.55, 0.6, 0.65, 0.7, 0.75, 0.8, 0.85, 0.9,
        0.95, 1.0, 1.05, 1.1, 1.15, 1.2, 1.25, 1.3, 1.35, 1.4, 1.45, 1.5},
       {1.0, 1.6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A rebuilt manager gives each case an empty cache and a new fake without writes, which is why
    // the clock has to be set again.
    PlatformMgr::ResetInstance();
    PlatformMgr::Instance();
    fake().clock = [this] { return now; };
    now = 0;
    size_t next = 0;
    for (int tick = 0; tick <= 300; ++tick) {
      // The 1e-9 absorbs the rounding that builds up from adding 0.01 repeatedly; without it a
      // save could slip to the next tick.
      while (next < c.saveTimes.size() && c.saveTimes[next] <= now + 1e-9)
        mgr().SaveData(DataEnum::Mission, std::to_string(next++));
      Tick(1);
    }
    const auto times = WriteTimes();
    ASSERT_EQ(times.size(), c.writeTimes.size());
    for (size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], c.writeTimes[i], kTick + 1e-6) << "write " << i;
    EXPECT_EQ(fake().writes.back().data, std::to_string(c.saveTimes.size() - 1));
  }
}

TEST_F(SaveCacheTicks, TheBoundOfOneModuleLeavesAnotherAlone) {
  // Currency saves without pause; Bag saves once at 0.5 s and waits its own quiet period.
  for (int i = 0; i < 30; ++i) {
    mgr().SaveData(DataEnum::Currency, std::to_string(i));
    if (i == 10) mgr().SaveData(DataEnum::Bag, "bag");
    Tick(5);
  }
  std::vector<std::pair<std::string, double>> got;
  for (auto& w : fake().writes) got.emplace_back(w.key, w.atTime);
  // The loop ends at 1.5 s, before the last Currency save of 1.45 s is due at 1.55 s, so that
  // module has only the write forced by the bound.
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].first, "Bag");
  EXPECT_NEAR(got[0].second, 0.6, kTick + 1e-6);
  EXPECT_EQ(got[1].first, "Currency");
  EXPECT_NEAR(got[1].second, 1.0, kTick + 1e-6);
}

}  // namespace
