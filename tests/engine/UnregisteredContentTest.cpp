// Content that names a component class, a field or a bound method the build does not
// register stops the run with an error line, instead of a game that silently does nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/assets/Instantiate.h"
#include "engine/host/Host.h"
#include "engine/assets/SceneManager.h"
#include "support/Harness.h"

using testing_support::FixturePath;
using testing_support::Harness;
using testing_support::TempDir;

namespace {

// The general line logged beside the one that names the missing piece; the boot test and the
// headless test both look for it.
constexpr const char* kStopLine = "The game stops: its content names what this build does not register";

// Settings that boot the fixture's scene `boot`.
std::string BootSettings(const TempDir& dir, const std::string& boot) {
  // The file lives inside `dir`, so the caller keeps `dir` alive until the boot has read it. The
  // temporary stream closes at the end of its statement, so the text is on disk before the path is
  // returned. `Fine` gives {"bootScene": "Fine"}; the name goes in unescaped and so must hold no
  // quotes.
  auto file = dir.path() / "boot.json";
  std::ofstream(file) << R"({"bootScene": ")" << boot << R"("})";
  return file.string();
}

// `scene` is both the boot scene and the suffix of the test's name, so it must be unique and hold
// only letters, digits and underscores.
struct Case {
  const char* scene;
  const char* line;  // the error line that names what is missing
};

class UnregisteredContent : public ::testing::TestWithParam<Case> {};

TEST_P(UnregisteredContent, InTheBootSceneRefusesTheStart) {
  TempDir dir;
  Harness h({.assetsDir = FixturePath("unregistered"), .settingsFile = BootSettings(dir, GetParam().scene)});
  EXPECT_FALSE(h.Boot());
  EXPECT_TRUE(h.log().Contains(GetParam().line, engine::LogLevel::Error)) << GetParam().scene;
  EXPECT_TRUE(h.log().Contains(kStopLine, engine::LogLevel::Error));
  EXPECT_TRUE(h.world().failed());
}

INSTANTIATE_TEST_SUITE_P(
    Names, UnregisteredContent,
    ::testing::Values(Case{"UnknownClass", "Loading: unknown component class \"NoSuchLoader\""},
                      Case{"UnknownField", "Label [Text.noSuchField]: unknown field"},
                      Case{"UnregisteredBindingClass", "binding component class NoSuchLoader is not registered"},
                      Case{"UnregisteredBindingMethod", "binding method Text.NoSuchMethod not found"}),
    [](const auto& info) { return std::string(info.param.scene); });

TEST(UnregisteredContentRun, AHeadlessRunEndsWithExitCodeOneAndSaysWhy) {
  TempDir data;
  engine::Options o;
  // With no window the failure has to show in the exit code and the log, which are the two things
  // checked here.
  o.headless = true;
  o.seconds = 1;
  o.assetsDir = FixturePath("unregistered").string();
  o.dataDir = data.path().string();
  // Declared before the runtime, so it is destroyed after it and can still take lines from the
  // runtime's own end.
  engine::LogCapture log;
  engine::Runtime rt(o);
  EXPECT_EQ(engine::RunHeadless(rt), 1);
  EXPECT_TRUE(log.Contains("unknown component class \"NoSuchLoader\"", engine::LogLevel::Error));
  EXPECT_TRUE(log.Contains(kStopLine, engine::LogLevel::Error));
}

TEST(UnregisteredContentRun, ASceneLoadedLaterEndsTheRun) {
  TempDir dir;
  Harness h({.assetsDir = FixturePath("unregistered"), .settingsFile = BootSettings(dir, "Fine")});
  ASSERT_TRUE(h.Boot());
  h.Step();
  // The control: the fixture folder itself runs cleanly while its broken scenes stay unloaded, so
  // the failure below comes from the second scene.
  EXPECT_FALSE(h.world().failed());
  EXPECT_FALSE(h.world().quitRequested());
  // The load call itself returns true even for broken content; the failure is read from the world
  // after the next step.
  ASSERT_TRUE(engine::SceneManager::LoadScene("UnknownField"));
  h.Step();
  EXPECT_TRUE(h.world().failed());
  EXPECT_TRUE(h.world().quitRequested());
  EXPECT_NE(h.world().failure().find("unknown field"), std::string::npos) << h.world().failure();
}

TEST(UnregisteredContentRun, ATemplateInstantiatedLaterEndsTheRun) {
  Harness h({.assetsDir = FixturePath("engine")});
  ASSERT_TRUE(h.Boot());
  auto tmpl = engine::AssetStore::Current().LoadSync<engine::TemplateAsset>("Templates/Broken.prefab");
  ASSERT_TRUE(tmpl);
  // The template asset loads without trouble; building objects from it is what must fail the
  // world, and the check follows with no step between.
  engine::Instantiate(*tmpl, nullptr);
  EXPECT_TRUE(h.world().failed());
  EXPECT_NE(h.world().failure().find("unknown component class \"NoSuchComponent\""), std::string::npos)
      << h.world().failure();
}

}  // namespace
