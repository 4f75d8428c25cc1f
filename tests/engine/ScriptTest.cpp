/*
 * Drives the engine with text scripts and checks what they print, how many errors they count and
 * which application events they raise. RunScript takes turns between the script and the harness,
 * so a command acts before the frame that shows its effect. Command-line parsing is tested here as
 * well, without a run.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/host/Options.h"
#include "engine/host/ScriptRunner.h"
#include "engine/platform/AppEvents.h"
#include "support/Harness.h"

using testing_support::FixturePath;
using testing_support::Harness;

namespace {
// Runs a script against the harness the way the headless host does.
int RunScript(Harness& h, const std::string& text, std::string& out, int maxFrames = 1000) {
  engine::ScriptRunner s;
  std::ostringstream os;
  s.SetOutput(&os);
  s.LoadText(text);
  // The script acts first and the frame follows, so no frame is stepped once the script has quit
  // or finished. The limit stops a script that never ends: 1000 frames of 1/60 s are about 17
  // seconds of game time.
  for (int i = 0; i < maxFrames; ++i) {
    s.BeforeFrame(1.0f / 60);
    if (s.quitRequested() || s.finished()) break;
    h.Step(1.0f / 60);
  }
  out = os.str();
  return s.errorCount();
}
}  // namespace

TEST(Script, TapsAButtonAndDumpsTheText) {
  Harness h({.assetsDir = FixturePath("engine")});
  ASSERT_TRUE(h.Boot());
  std::string out;
  // The first dump sees "ready". The tap is followed by one frame before the second dump, which
  // sees "tapped".
  int errors = RunScript(h, "# a comment\nwait 0.1\ndump Canvas/Label\ntap Canvas/Go\nframes 1\ndump Canvas\nquit\n", out);
  EXPECT_EQ(errors, 0);
  EXPECT_NE(out.find("Label [Text] \"ready\""), std::string::npos) << out;
  EXPECT_NE(out.find("Label [Text] \"tapped\""), std::string::npos) << out;
  EXPECT_NE(out.find("Hidden (inactive)"), std::string::npos) << out;
}

TEST(Script, BadCommandsAndMissingPathsAreErrors) {
  Harness h({.assetsDir = FixturePath("engine")});
  ASSERT_TRUE(h.Boot());
  std::string out;
  // Six lines give six errors, which also shows that a failed command does not end the script.
  EXPECT_EQ(RunScript(h, "jump high\ntap Canvas/Nothing\ntap Canvas/Hidden\ndump Nope\nwait soon\nlog loud\n", out), 6);
}

TEST(CommandLine, ParsesOptionsAndRejectsBadOnes) {
  engine::Options o;
  std::string err;
  ASSERT_TRUE(engine::ParseOptions({"--headless", "--seconds", "2.5", "--seed", "7", "--data-dir", "/tmp/x",
                                    "--size", "600x1300"},
                                   o, err));
  EXPECT_TRUE(o.headless);
  EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
  EXPECT_EQ(*o.seed, 7u);
  EXPECT_EQ(o.dataDir, "/tmp/x");
  EXPECT_EQ(o.width, 600);
  // "9x9" has the same form as the accepted "600x1300", so it is refused for its values and not
  // for its syntax.
  for (auto bad : std::vector<std::vector<std::string>>{{"--seconds", "soon"}, {"--frobnicate"}, {"--seed"}, {"--size", "9x9"}}) {
    engine::Options x;
    EXPECT_FALSE(engine::ParseOptions(bad, x, err)) << bad[0];
  }
}

TEST(Script, AppRaisesTheApplicationEventsAsTheHostDoes) {
  Harness h({.assetsDir = FixturePath("engine")});
  std::vector<engine::AppEvent> heard;
  engine::AppEvents::AddListener([&](engine::AppEvent e) { heard.push_back(e); });
  std::string out;
  // The second pause is dropped as the host's would be: the application is paused already.
  int errors = RunScript(h, "app pause\napp pause\napp resume\napp focus-lost\napp focus-gained\napp sleep\nquit\n", out);
  // Of the six app commands four are heard. The repeated pause is dropped without counting as an
  // error.
  EXPECT_EQ(errors, 1);  // "app sleep"
  EXPECT_EQ(heard, (std::vector<engine::AppEvent>{engine::AppEvent::Pause, engine::AppEvent::Resume,
                                                  engine::AppEvent::FocusLost, engine::AppEvent::FocusGained}));
  EXPECT_FALSE(engine::AppEvents::paused());
}
