/*
 * Runs animation clips frame by frame against a real scene and checks poses, events and warnings.
 * The fixture starts a harness, registers a probe component and builds a panel from a prefab; the
 * clips then move its transform and call methods on the probe, which notes each call with the game
 * time. Registration has to come before the prefab is instantiated, because the prefab refers to
 * the probe by type. Expected times follow from the number of steps taken since the harness
 * started.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>
#include <nlohmann/json.hpp>

#include "engine/anim/Animation.h"
#include "engine/assets/Instantiate.h"
#include "engine/reflect/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "support/Harness.h"

using namespace engine;
using testing_support::FixturePath;
using testing_support::Harness;

// Receives the clip events of the fixtures.
class AnimProbe : public Component {
 public:
  std::vector<std::string> calls;
  bool stopOnPing = false;
  void Ping() {
    calls.push_back("Ping@" + std::to_string(Time::time()));
    // Stops the animation from inside one of its own events, while the player may still have later
    // events of the same frame to deliver.
    if (stopOnPing) GetComponent<Animation>()->Stop();
  }
  void OnFinish(std::string arg) { calls.push_back("OnFinish(" + arg + ")@" + std::to_string(Time::time())); }
};

REGISTER_COMPONENT(AnimProbe, engine::Component) {
  // Clip events name their target method as text, so a method must be registered under that name
  // to be callable from a clip.
  type.Method("Ping", &AnimProbe::Ping);
  type.Method("OnFinish", &AnimProbe::OnFinish);
}

namespace {
// An eighth of a second is exact in binary, so sums of frames carry no rounding error: two frames
// are exactly 0.25. The times can therefore be compared as text.
constexpr float kDt = 0.125f;

std::string At(const std::string& what, double t) { return what + "@" + std::to_string(t); }

class FrameAnimationFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::RegisterComponent<AnimProbe>();
    h.runtime().assets().AddRoot(FixturePath("anim"));
  }

  GameObject* MakePanel() {
    auto tmpl = AssetStore::Current().LoadSync<TemplateAsset>("Anim/panel.prefab");
    EXPECT_TRUE(tmpl);
    std::vector<std::string> errors;
    InstantiateOptions opt;
    // Problems met while instantiating are collected here, so a fixture that no longer matches the
    // registered types fails at this point and not later as a wrong pose.
    opt.errors = &errors;
    GameObject* g = Instantiate(*tmpl, nullptr, opt);
    EXPECT_TRUE(errors.empty());
    return g;
  }

  // gtest makes a new fixture object for each test, so each one starts with its own harness.
  Harness h;
};
}  // namespace

TEST_F(FrameAnimationFixture, DefaultClipPlaysWhenEnabledDrivesTracksAndCallsBoundMethods) {
  GameObject* panel = MakePanel();
  auto* anim = panel->GetComponent<Animation>();
  auto* probe = panel->GetComponent<AnimProbe>();
  GameObject* body = panel->FindChild("Body");
  // The first pose shows at once.
  EXPECT_TRUE(anim->IsPlaying("PanelIn"));
  EXPECT_FLOAT_EQ(panel->transform()->localScale().x, 0.5f);
  EXPECT_FLOAT_EQ(body->rectTransform()->anchoredPosition.y, 100);
  EXPECT_FALSE(body->activeSelf());

  // Two frames reach 0.25 s, where the scale is at 1.5 and Ping has fired once. Two more reach 0.5
  // s, where OnFinish fires in the same frame that ends the clip.
  h.Step(kDt, 2);
  EXPECT_FLOAT_EQ(panel->transform()->localScale().x, 1.5f);
  EXPECT_TRUE(body->activeSelf());
  EXPECT_EQ(probe->calls, std::vector<std::string>{At("Ping", 0.25)});
  h.Step(kDt, 2);
  EXPECT_FLOAT_EQ(panel->transform()->localScale().x, 1);
  EXPECT_FLOAT_EQ(body->rectTransform()->anchoredPosition.y, 0);
  EXPECT_EQ(probe->calls, (std::vector<std::string>{At("Ping", 0.25), At("OnFinish(in)", 0.5)}));
  EXPECT_FALSE(anim->isPlaying());
  h.Step(kDt, 4);  // a one-shot holds its last pose and fires nothing more
  EXPECT_FLOAT_EQ(panel->transform()->localScale().x, 1);
  EXPECT_EQ(probe->calls.size(), 2u);

  // Enabled again: the default clip starts over.
  panel->SetActive(false);
  panel->SetActive(true);
  EXPECT_TRUE(anim->isPlaying());
  EXPECT_FLOAT_EQ(panel->transform()->localScale().x, 0.5f);
}

TEST_F(FrameAnimationFixture, LoopingClipRepeatsItsEventsAndFrameRateSetsTheSampling) {
  GameObject* panel = MakePanel();
  auto* anim = panel->GetComponent<Animation>();
  auto* probe = panel->GetComponent<AnimProbe>();
  ASSERT_TRUE(anim->Play("pulse"));
  EXPECT_FALSE(anim->IsPlaying("PanelIn"));
  // After 0.25 s the y scale is 2. Six more frames bring the time to 1.0 s, and the recorded
  // stamps are the ends of the frames in which the events fell due.
  h.Step(kDt, 2);
  EXPECT_FLOAT_EQ(panel->transform()->localScale().y, 2);
  h.Step(kDt, 6);
  EXPECT_TRUE(anim->isPlaying());
  EXPECT_EQ(probe->calls, (std::vector<std::string>{At("Ping", 0.125), At("Ping", 0.5), At("Ping", 1.0)}));

  // At one frame a second the pose only changes on whole seconds of the clip.
  anim->GetClip("pulse")->frameRate = 1;
  h.Step(kDt, 2);  // 1.25 s: a quarter into the cycle, still the pose at its start
  EXPECT_FLOAT_EQ(panel->transform()->localScale().y, 1);
  anim->GetClip("pulse")->frameRate = 60;
  // A step of zero length samples the pose again without moving the clip on.
  h.Step(0);
  EXPECT_FLOAT_EQ(panel->transform()->localScale().y, 2);
}

TEST_F(FrameAnimationFixture, SpeedTimeScaleAndStop) {
  GameObject* panel = MakePanel();
  auto* anim = panel->GetComponent<Animation>();
  Time::SetTimeScale(0);
  h.Step(kDt, 4);
  EXPECT_FLOAT_EQ(anim->time(), 0);
  Time::SetTimeScale(1);
  // At speed 2 one frame of 0.125 s moves the clip by 0.25 s, so the pose equals the one that
  // takes two frames at normal speed.
  anim->SetSpeed(2);
  h.Step(kDt);
  EXPECT_FLOAT_EQ(anim->time(), 0.25f);
  EXPECT_FLOAT_EQ(panel->transform()->localScale().x, 1.5f);
  anim->Stop();
  h.Step(kDt, 4);
  // Stop leaves the object in the pose it had; it does not go back to the start. The single call
  // is the Ping passed in the one frame that played.
  EXPECT_FLOAT_EQ(panel->transform()->localScale().x, 1.5f);
  EXPECT_EQ(panel->GetComponent<AnimProbe>()->calls.size(), 1u);
}

TEST_F(FrameAnimationFixture, HandlerThatStopsTheClipEndsItsEvents) {
  GameObject* panel = MakePanel();
  auto* probe = panel->GetComponent<AnimProbe>();
  probe->stopOnPing = true;
  h.Step(1.0f);  // one long frame over both events
  // Ping carries the time at the end of the long frame, 1.0, not its place in the clip. OnFinish
  // was due in the same frame but is dropped, because the player notices the stop between two
  // events.
  EXPECT_EQ(probe->calls, std::vector<std::string>{At("Ping", 1.0)});
}

TEST_F(FrameAnimationFixture, BadDataAndMissingTargetsAreReported) {
  EXPECT_EQ(AssetStore::Current().LoadSync<AnimationClip>("Anim/Broken.anim.json"), nullptr);
  EXPECT_TRUE(h.log().Contains("Animation clip Anim/Broken.anim.json: a key is [time, value]", LogLevel::Error));

  // No receiver, no child "Body": the rest still plays.
  auto* g = GameObject::Create("Bare");
  auto* anim = g->AddComponent<Animation>();
  anim->clip = AssetStore::Current().LoadSync<AnimationClip>("Anim/PanelIn.anim.json");
  // An unknown clip name is refused, while a call without a name plays the clip assigned above.
  EXPECT_FALSE(anim->Play("nothing"));
  ASSERT_TRUE(anim->Play());
  // The missing child is reported by Play itself, before any frame has run.
  EXPECT_TRUE(h.log().Contains("no object \"Body\" below Bare", LogLevel::Warning));
  h.Step(kDt, 4);
  EXPECT_FLOAT_EQ(g->transform()->localScale().x, 1);
  EXPECT_TRUE(h.log().Contains("Animation event \"Ping\" of clip PanelIn has no receiver on Bare", LogLevel::Warning));
  // A rectangle track on an object without a rectangle is skipped.
  auto* body = GameObject::Create("Body", g);
  // Playing again looks the targets up anew, so the child created after the first Play is now
  // found.
  ASSERT_TRUE(anim->Play());
  EXPECT_TRUE(h.log().Contains("Bare/Body has no property \"anchoredPosition.y\"", LogLevel::Warning));
  EXPECT_FALSE(body->activeSelf());  // the "active" track still applies
}

TEST_F(FrameAnimationFixture, ClipsDriveTheColourOfUiElements) {
  auto clip = std::make_shared<AnimationClip>();
  std::string error;
  ASSERT_TRUE(AnimationClip::Parse(nlohmann::json::parse(R"({"duration": 0.5, "tracks": [
      {"path": "Label", "property": "Graphic.color.a", "keys": [[0, 0], [0.5, 1]]}]})"), *clip, error))
      << error;
  clip->name = "fadeIn";
  auto* g = GameObject::Create("Backdrop", nullptr, true);
  auto* text = GameObject::Create("Label", g, true)->AddComponent<Text>();
  // The four channels have different values, so a track that wrote to the wrong one would be seen.
  // Only alpha may change: 0 at the start, and 0.5 at 0.25 s, halfway through the 0.5 s clip.
  text->color = {0.2f, 0.4f, 0.6f, 1};
  auto* anim = g->AddComponent<Animation>();
  anim->clip = clip;
  ASSERT_TRUE(anim->Play());
  EXPECT_EQ(text->color, Color(0.2f, 0.4f, 0.6f, 0));
  h.Step(kDt, 2);
  EXPECT_EQ(text->color, Color(0.2f, 0.4f, 0.6f, 0.5f));
}
