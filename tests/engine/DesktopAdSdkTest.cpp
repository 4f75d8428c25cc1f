// The desktop stand-in of the advertising SDK: load and show timings on unscaled time, the
// endings automation can pick, callbacks only through the main-thread queue, and the cover
// that lies over the game in the window while a video runs.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "UiTestUtil.h"
#include "engine/ads/DesktopAdSdk.h"
#include "engine/host/AdCommands.h"
#include "engine/host/ScriptRunner.h"
#include "engine/platform/Settings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "support/Harness.h"

namespace {

using engine::AdSdk;
using engine::RewardAd;

// Every callback as a word, in order of arrival.
class Recorder : public engine::RewardAdListener {
 public:
  // Shared by the tests as a plain list of words, so one comparison checks which callbacks came,
  // how often and in what order.
  std::vector<std::string> events;
  void OnLoad(RewardAd&) override { events.push_back("load"); }
  void OnShow(RewardAd&, const std::optional<engine::AdInfo>& info) override {
    // A show without advert data is recorded as "-".
    events.push_back("show " + (info ? info->ecpm : std::string("-")));
  }
  void OnReward(RewardAd&, const engine::RewardInfo& info) override {
    events.push_back(std::string("reward ") + (info.verified ? "verified" : "unverified"));
  }
  void OnClose(RewardAd&) override { events.push_back("close"); }
  void OnError(RewardAd&, const engine::AdError&) override { events.push_back("error"); }
  void OnClick(RewardAd&) override { events.push_back("click"); }
  void OnVideoEnd(RewardAd&) override { events.push_back("videoEnd"); }
  void OnVideoError(RewardAd&) override { events.push_back("videoError"); }
};

using Events = std::vector<std::string>;

// Loads take 1 s and shows 2 s unless a test changes that. Adverts report to one shared recorder,
// and time moves only through the harness.
class DesktopAds : public ::testing::Test {
 protected:
  DesktopAds() { Settings({{"loadSeconds", 1}, {"showSeconds", 2}, {"ecpm", "7.25"}, {"outcome", ""}}); }
  // Merges into the settings, so a test can change one key and keep the rest, such as the ecpm.
  void Settings(const nlohmann::json& ads) { h.runtime().settings().MergeJson({{"ads", ads}}); }
  std::shared_ptr<RewardAd> NewAd() {
    auto ad = AdSdk::Current().CreateRewardAd({"1000000000000005", "9774d56d682e549c"});
    ad->SetListener(recorder);
    return ad;
  }
  // Loads and steps until the load has arrived.
  std::shared_ptr<RewardAd> ReadyAd() {
    // Runs 1.1 s against a load time of 1 s, then clears the record, so a test sees only what
    // follows the load. It needs an outcome that lets loads complete.
    auto ad = NewAd();
    ad->Load();
    h.Run(1.1, 0.05f);
    EXPECT_TRUE(ad->IsReady());
    recorder->events.clear();
    return ad;
  }

  testing_support::Harness h;
  std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};

TEST_F(DesktopAds, ALoadCompletesAfterItsSecondsOfUnscaledTimeEvenWhileTheGameIsPaused) {
  engine::Time::SetTimeScale(0);
  auto ad = NewAd();
  ad->Load();
  // Just short of the 1 s load; the next 0.15 s carries it to 1.05 s.
  h.Run(0.9, 0.05f);
  EXPECT_FALSE(ad->IsReady());
  EXPECT_TRUE(recorder->events.empty());
  h.Run(0.15, 0.05f);
  EXPECT_TRUE(ad->IsReady());
  EXPECT_EQ(recorder->events, Events{"load"});
  // A load under way is not started again: one load, one report.
  ad->Load();
  // Two calls add a single "load" to the one from before. The advert was already loaded, so a new
  // load may follow a finished one.
  ad->Load();
  h.Run(1.5, 0.05f);
  EXPECT_EQ(recorder->events, (Events{"load", "load"}));
}

struct EndingCase {
  const char* outcome;
  Events ending;  // after the show's seconds
};

// GoogleTest finds this by its name and prints the outcome in messages instead of the raw bytes of
// the struct.
void PrintTo(const EndingCase& c, std::ostream* os) { *os << '"' << c.outcome << '"'; }

class DesktopAdEndings : public DesktopAds, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(DesktopAdEndings, AShowReportsShowWithTheEcpmThenItsEndingAfterTheShowSeconds) {
  auto ad = ReadyAd();
  // Set after the advert is loaded, so the outcome is picked up from the settings by the show and
  // not fixed at load time.
  Settings({{"outcome", GetParam().outcome}});
  engine::Time::SetTimeScale(0);
  ad->Show();
  // The advert is spent as soon as Show is called, before any callback has arrived.
  EXPECT_FALSE(ad->IsReady());
  // 1.9 s of the 2 s show: only the start is reported. The next 0.15 s passes the end.
  h.Run(1.9, 0.05f);
  EXPECT_EQ(recorder->events, Events{"show 7.25"});
  h.Run(0.15, 0.05f);
  Events all{"show 7.25"};
  all.insert(all.end(), GetParam().ending.begin(), GetParam().ending.end());
  EXPECT_EQ(recorder->events, all);
  // A shown advert is spent until the next load; nothing loads it again by itself.
  h.Run(3, 0.05f);
  EXPECT_FALSE(ad->IsReady());
  EXPECT_EQ(recorder->events, all);
}

// The last argument names the cases. A test name cannot be empty, so the empty outcome is called
// "reward".
INSTANTIATE_TEST_SUITE_P(Outcomes, DesktopAdEndings,
                         ::testing::Values(EndingCase{"", {"reward verified", "close"}}, EndingCase{"close", {"close"}},
                                           EndingCase{"error", {"error"}}, EndingCase{"videoError", {"videoError"}},
                                           // An ending it does not know plays the ordinary one.
                                           EndingCase{"rewardTwice", {"reward verified", "close"}}),
                         [](const auto& info) { return std::string(*info.param.outcome ? info.param.outcome : "reward"); });

TEST_F(DesktopAds, NoFillMeansALoadNeverCompletes) {
  Settings({{"outcome", "noFill"}});
  auto ad = NewAd();
  ad->Load();
  // Ten times the load time, and neither a load nor an error is reported.
  h.Run(10, 0.1f);
  EXPECT_FALSE(ad->IsReady());
  EXPECT_TRUE(recorder->events.empty());
}

TEST_F(DesktopAds, CallbacksArriveInALaterCompletionPhaseNeverInsideTheCall) {
  // Even a load of zero seconds has to go through the queue, which is what the checks before the
  // step show.
  Settings({{"loadSeconds", 0}});
  auto ad = NewAd();
  // Showing what is not loaded fails, but not from inside Show.
  ad->Show();
  EXPECT_TRUE(recorder->events.empty());
  ad->Load();
  EXPECT_TRUE(recorder->events.empty());
  h.Step();
  // Both callbacks arrive in the same step, in the order of the calls: the failed show first, then
  // the load.
  EXPECT_EQ(recorder->events, (Events{"error", "load"}));
  ad->Show();
  EXPECT_EQ(recorder->events.size(), 2u);
  h.Step();
  EXPECT_EQ(recorder->events.back(), "show 7.25");
}

TEST_F(DesktopAds, AnAdvertDroppedBeforeItsCallbackArrivesReportsNothing) {
  auto ad = ReadyAd();
  ad->Show();
  // Releases the test's hold before any step, so even the "show" that was already due is not
  // delivered.
  ad.reset();
  h.Run(3, 0.05f);
  EXPECT_TRUE(recorder->events.empty());
}

TEST_F(DesktopAds, InitialisingAgainIsHarmless) {
  // A cast to a reference throws if the current SDK is another kind, so the test fails here and
  // not later.
  auto& sdk = dynamic_cast<engine::DesktopAdSdk&>(AdSdk::Current());
  sdk.Init("10005");
  auto ad = ReadyAd();
  // The second call comes while an advert is loaded; the checks below prove that it stays ready
  // and can still be shown.
  sdk.Init("10005");
  sdk.PreInitNetworks({{22, "1000005"}, {9, "10005"}});
  EXPECT_EQ(sdk.appId(), "10005");
  EXPECT_TRUE(ad->IsReady());
  ad->Show();
  h.Run(2.1, 0.05f);
  EXPECT_EQ(recorder->events, (Events{"show 7.25", "reward verified", "close"}));
}

TEST_F(DesktopAds, HeadlessNothingCoversTheGame) {
  auto ad = ReadyAd();
  ad->Show();
  h.Step();
  EXPECT_EQ(h.world().FindRoot(engine::DesktopAdSdk::kCoverName, false), nullptr);
}

TEST_F(DesktopAds, InTheWindowACoverWithTheSecondsLeftTakesTheTapsWhileTheVideoRuns) {
  // The stand-in a window run makes, over this run's world.
  engine::DesktopAdSdk windowSdk(h.world(), true);
  engine::CurrentScope<AdSdk> scope(windowSdk);
  auto* canvas = uitest::MakeCanvas();
  int clicks = 0;
  uitest::MakeButton("Go", canvas, {0, 0}, {300, 300}, clicks);
  h.Step();
  // Proves that the button takes taps without a cover, so the unchanged count later is the cover's
  // doing.
  ASSERT_TRUE(h.Tap("Canvas/Go"));
  ASSERT_EQ(clicks, 1);

  auto ad = ReadyAd();
  ad->Show();
  h.Step();
  engine::GameObject* cover = h.world().FindRoot(engine::DesktopAdSdk::kCoverName, true);
  ASSERT_NE(cover, nullptr);
  // The label shows the seconds left rounded up: just after the start it still reads 2, and a
  // second later 1.
  EXPECT_EQ(h.Text("AdCover/Label"), "广告  2");
  h.Tap("Canvas/Go");
  EXPECT_EQ(clicks, 1) << "the game under the cover took a tap";
  h.Run(1.0, 0.05f);
  EXPECT_EQ(h.Text("AdCover/Label"), "广告  1");
  // Together with the earlier steps this passes the 2 s, after which the cover is gone and the
  // button counts again.
  h.Run(1.1, 0.05f);
  EXPECT_EQ(h.world().FindRoot(engine::DesktopAdSdk::kCoverName, false), nullptr);
  h.Tap("Canvas/Go");
  EXPECT_EQ(clicks, 2);
}

TEST_F(DesktopAds, TheScriptCommandShowsTheTimeScaleAndTheAdverts) {
  // The command must be registered before the script that uses it runs.
  engine::RegisterAdCommands();
  auto ad = ReadyAd();
  std::ostringstream out;
  engine::ScriptRunner runner;
  runner.SetOutput(&out);
  runner.LoadText("ads\n");
  engine::Time::SetTimeScale(0);
  // Runs the script's line without stepping the harness, so the advert is still in the state
  // ReadyAd left it in.
  runner.BeforeFrame(0.05f);
  EXPECT_EQ(out.str(), "ads timeScale 0 ready\n");
}

}  // namespace
