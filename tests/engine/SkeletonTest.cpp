/*
 * Plays clips on skeletons built from fixture data and checks which notifications arrive, at what
 * time and in what order, along with the resulting pose, skin and clock. The usual path is to make
 * a hero, attach listeners to its animation state or to a single track entry, set a clip, step the
 * harness by fixed amounts and compare the collected log. Listeners have to be attached before the
 * clip is set if its start is to be recorded. Other cases cover mix times shared through the data,
 * templates, damaged data and rounding of frame times.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/Instantiate.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "nlohmann/json.hpp"
#include "support/Harness.h"

using namespace engine;
using testing_support::FixturePath;
using testing_support::Harness;

namespace {
constexpr float kDt = 0.125f;

class SkeletonFixture : public ::testing::Test {
 protected:
  void SetUp() override { h.runtime().assets().AddRoot(FixturePath("anim")); }

  // Initialize is called here so that the skeleton and its animation state can be used before any
  // frame has run.
  SkeletonAnimation* MakeHero(const std::string& name = "Hero") {
    auto* g = GameObject::Create(name);
    auto* s = g->AddComponent<SkeletonAnimation>();
    s->skeletonDataAsset = AssetStore::Current().LoadSync<SkeletonData>("Skeletons/hero.skel.json");
    s->Initialize(true);
    return s;
  }

  // "what@time" for every notification of the state, in the order delivered.
  void Record(SkeletonAnimation* s) {
    // These listeners belong to the state, so they hear the notifications of whichever entry is
    // playing, unlike those added to a single entry.
    AnimationState* st = s->animationState();
    st->Start.Add([this](TrackEntry& e) { Note("start " + e.animationName()); });
    st->Interrupt.Add([this](TrackEntry& e) { Note("interrupt " + e.animationName()); });
    st->End.Add([this](TrackEntry& e) { Note("end " + e.animationName()); });
    st->Complete.Add([this](TrackEntry& e) { Note("complete " + e.animationName()); });
    st->Event.Add([this](TrackEntry& e, const SkeletonEvent& ev) { Note(ev.name + " " + e.animationName()); });
  }
  // Stamps the note with the scaled game time of the current frame; At builds the same text for an
  // expected time, so both must format alike.
  void Note(const std::string& what) { log.push_back(what + "@" + std::to_string(Time::time())); }
  static std::string At(const std::string& what, double t) { return what + "@" + std::to_string(t); }

  Harness h;
  std::vector<std::string> log;
};
}  // namespace

// The clip lasts 0.5 s and has one event at 0.25 s. Eight steps run it to 1.0 s, so the second
// half shows that nothing fires again and that the pose stays at 0.5.
TEST_F(SkeletonFixture, OneShotFiresItsEventOnTimeCompletesOnceAndHoldsItsLastPose) {
  auto* s = MakeHero();
  Record(s);
  std::vector<std::string> entryNotes;
  auto entry = s->animationState()->SetAnimation(0, "skill1", false);
  entry->Event.Add([&](TrackEntry&, const SkeletonEvent& e) { entryNotes.push_back("entry " + e.name); });
  entry->Complete.Add([&](TrackEntry&) { entryNotes.push_back("entry complete"); });
  h.Step(kDt);
  // The start was told inside SetAnimation, at time 0, and not by the first step.
  EXPECT_EQ(log, std::vector<std::string>{At("start skill1", 0)});
  h.Step(kDt);
  EXPECT_EQ(log.back(), At("fire skill1", 0.25));
  h.Step(kDt, 6);
  EXPECT_EQ(log, (std::vector<std::string>{At("start skill1", 0), At("fire skill1", 0.25),
                                           At("complete skill1", 0.5)}));
  EXPECT_EQ(entryNotes, (std::vector<std::string>{"entry fire", "entry complete"}));
  EXPECT_TRUE(entry->IsComplete());
  ASSERT_EQ(s->skeleton()->pose().size(), 1u);
  EXPECT_EQ(s->skeleton()->pose()[0].animation, "skill1");
  EXPECT_FLOAT_EQ(s->skeleton()->pose()[0].time, 0.5f);
}

TEST_F(SkeletonFixture, LoopingClipCompletesAtEveryCycle) {
  auto* s = MakeHero();
  int completes = 0, ticks = 0;
  auto entry = s->animationState()->SetAnimation(0, "tick", true);
  entry->Complete.Add([&](TrackEntry&) { ++completes; });
  entry->Event.Add([&](TrackEntry&, const SkeletonEvent&) { ++ticks; });
  h.Step(kDt, 8);  // 1 s: four cycles of 0.25
  EXPECT_EQ(completes, 4);
  EXPECT_EQ(ticks, 5);  // the event at 0 opens every cycle, the fifth included
  h.Step(1.0f);         // one long frame: four more cycles at once
  EXPECT_EQ(completes, 8);
  // The long frame runs from 1.0 to 2.0 s and opens cycles at 1.25, 1.5, 1.75 and 2.0, so the
  // count goes from 5 to 9.
  EXPECT_EQ(ticks, 9);
}

TEST_F(SkeletonFixture, InterruptedClipNeitherCompletesNorDeliversItsEvents) {
  auto* s = MakeHero();
  Record(s);
  s->animationState()->SetAnimation(0, "skill1", false);
  h.Step(kDt);
  // skill1 -> daiji fades for the data's default mix of 0.1 s; skill1's fire at 0.25 is not told.
  auto next = s->animationState()->SetAnimation(0, "daiji", true);
  EXPECT_FLOAT_EQ(next->mixDuration(), 0.1f);
  EXPECT_EQ(next->mixingFrom()->animationName(), "skill1");
  // The first of these steps covers 0.125 s, more than the 0.1 s mix, so skill1 ends at 0.25. The
  // looping clip began at 0.125 and completes its first 1 s cycle at 1.125.
  h.Step(kDt, 8);
  EXPECT_EQ(log, (std::vector<std::string>{At("start skill1", 0), At("interrupt skill1", 0.125),
                                           At("start daiji", 0.125), At("end skill1", 0.25),
                                           At("complete daiji", 1.125)}));

  // A mix cut to 0 by the caller ends the old entry at the next step.
  log.clear();
  h.Step(kDt);
  // The mix has already begun when its duration is cut, which is why daiji is told its end in the
  // next step, at 1.375, and not inside this call.
  s->animationState()->SetAnimation(0, "skill3", false)->SetMixDuration(0);
  h.Step(kDt);
  EXPECT_EQ(log, (std::vector<std::string>{At("interrupt daiji", 1.25), At("start skill3", 1.25),
                                           At("end daiji", 1.375)}));
  s->animationState()->SetAnimation(0, "daiji", true);
  h.Step(kDt, 2);

  // A pair with no mix time ends the old entry at once.
  log.clear();
  s->animationState()->SetAnimation(0, "skill1", false);
  h.Step(kDt);
  // The data gives this pair a mix of 0, so interrupt, end and start all come within this call at
  // 1.75. With a mix, the end would follow the start in a later frame.
  auto s2 = s->animationState()->SetAnimation(0, "skill2", false);
  EXPECT_EQ(s2->mixingFrom(), nullptr);
  h.Step(kDt, 4);
  EXPECT_EQ(log, (std::vector<std::string>{At("interrupt daiji", 1.625), At("start skill1", 1.625),
                                           At("end daiji", 1.75), At("interrupt skill1", 1.75),
                                           At("end skill1", 1.75), At("start skill2", 1.75),
                                           At("fire skill2", 2.0), At("complete skill2", 2.25)}));
}

TEST_F(SkeletonFixture, HandlersMaySetAnimationsReentrantly) {
  auto* s = MakeHero();
  Record(s);
  AnimationState* st = s->animationState();
  // A fire handler switches clips: the rest of skill3's step (the state's own fire
  // listener, its "end" event and its completion, all due in the same long frame) is no
  // longer delivered.
  int entryFires = 0;
  auto e3 = st->SetAnimation(0, "skill3", false);
  e3->Event.Add([&](TrackEntry&, const SkeletonEvent& ev) {
    ++entryFires;
    // Runs while the state is still delivering the events of the current step. The count of 1
    // shows that the "end" event of skill3, due in the same frame, never reached this listener.
    if (ev.name == "fire") st->SetAnimation(0, "skill1", false);
  });
  h.Step(0.5f);
  EXPECT_EQ(entryFires, 1);
  EXPECT_EQ(log, (std::vector<std::string>{At("start skill3", 0), At("interrupt skill3", 0.5),
                                           At("start skill1", 0.5)}));
  // A completion handler chains the next clip, which then runs on time.
  log.clear();
  // The current entry is now skill1, set by the handler above at 0.5. The log has its completion
  // ahead of the interrupt, so the state's listener has heard of it before the switch is
  // announced.
  st->GetCurrent(0)->Complete.Add([&](TrackEntry&) { st->SetAnimation(0, "skill2", false); });
  h.Step(kDt, 4);  // skill1 completes at 1.0 and hands over to skill2
  // Two steps take skill2 from its start at 1.0 to its event at 0.25 s, hence the fire at 1.25:
  // the handover loses no time.
  h.Step(kDt, 2);
  EXPECT_EQ(log, (std::vector<std::string>{At("end skill3", 0.625), At("fire skill1", 0.75),
                                           At("complete skill1", 1.0), At("interrupt skill1", 1.0),
                                           At("end skill1", 1.0), At("start skill2", 1.0),
                                           At("fire skill2", 1.25)}));
}

TEST_F(SkeletonFixture, EventCarriesItsValues) {
  auto* s = MakeHero();
  SkeletonEvent got;
  s->animationState()->Event.Add([&](TrackEntry&, const SkeletonEvent& e) {
    // The clip also has a "fire" event, so the name is checked to keep only the one that carries
    // values.
    if (e.name == "end") got = e;
  });
  s->animationState()->SetAnimation(0, "skill3", false);
  h.Step(kDt, 4);
  EXPECT_EQ(got.name, "end");
  EXPECT_FLOAT_EQ(got.time, 0.5f);
  EXPECT_EQ(got.intValue, 3);
  EXPECT_FLOAT_EQ(got.floatValue, 1.5f);
  EXPECT_EQ(got.stringValue, "done");
}

// Track time grows by the frame's scaled time multiplied by the time scales of the component, the
// state and the entry, so a zero in the global scale freezes the clip.
TEST_F(SkeletonFixture, ClockFollowsScaledTimeAndTheTimeScales) {
  auto* s = MakeHero();
  auto entry = s->animationState()->SetAnimation(0, "daiji", true);
  Time::SetTimeScale(0);
  h.Step(kDt, 4);
  EXPECT_FLOAT_EQ(entry->trackTime(), 0);
  Time::SetTimeScale(1);
  s->timeScale = 2;
  h.Step(kDt, 2);
  // Two steps at component scale 2 give 2 x 0.125 x 2 = 0.5.
  EXPECT_FLOAT_EQ(entry->trackTime(), 0.5f);
  s->animationState()->timeScale = 0.5f;
  entry->timeScale = 0.5f;
  h.Step(kDt, 4);
  // Four steps add 4 x 0.125 x 2 x 0.5 x 0.5 = 0.25 to the 0.5 reached before.
  EXPECT_FLOAT_EQ(entry->trackTime(), 0.75f);
  // Inactive skeletons stand still.
  s->gameObject()->SetActive(false);
  h.Step(kDt, 4);
  EXPECT_FLOAT_EQ(entry->trackTime(), 0.75f);
}

// Mix times live in the data, not in the component, so a change made through one hero holds for
// the other. A pair's own time wins over the default, even when it is 0.
TEST_F(SkeletonFixture, MixTimesAreSharedByEveryInstanceOfTheData) {
  auto* a = MakeHero("A");
  auto* b = MakeHero("B");
  EXPECT_EQ(a->skeletonData(), b->skeletonData());
  a->animationState()->Data().SetMix("daiji", "skill1", 0.3f);
  a->animationState()->Data().defaultMix = 0.2f;
  b->animationState()->SetAnimation(0, "daiji", true);
  h.Step(kDt);
  // This pair was given 0.3 above. The next two changes have no time of their own and take the
  // default of 0.2.
  EXPECT_FLOAT_EQ(b->animationState()->SetAnimation(0, "skill1", false)->mixDuration(), 0.3f);
  h.Step(kDt);
  EXPECT_FLOAT_EQ(b->animationState()->SetAnimation(0, "skill3", false)->mixDuration(), 0.2f);
  h.Step(kDt);
  EXPECT_FLOAT_EQ(b->animationState()->SetAnimation(0, "skill1", false)->mixDuration(), 0.2f);
  EXPECT_FLOAT_EQ(b->animationState()->Data().GetMix("skill1", "skill2"), 0);  // from the data file
}

TEST_F(SkeletonFixture, SkinsTintSetupPoseAndClearTrack) {
  auto* s = MakeHero();
  Skeleton* sk = s->skeleton();
  EXPECT_THROW(sk->SetSkin("qiang_09"), std::invalid_argument);
  EXPECT_THROW(s->animationState()->SetAnimation(0, "fly", true), std::invalid_argument);
  // With no skin shown yet, the first one appears at once. A later change is only stored, and the
  // slots go on showing the old skin until they are reset.
  sk->SetSkin("jian_01");
  EXPECT_EQ(sk->shownSkin(), "jian_01");
  sk->SetSkin("dao_01");
  EXPECT_EQ(sk->shownSkin(), "jian_01");  // until the slots are reset
  sk->SetSlotsToSetupPose();
  EXPECT_EQ(sk->shownSkin(), "dao_01");
  sk->SetColor({1, 0.6862745f, 0.61960787f, 1});
  EXPECT_FLOAT_EQ(sk->color.g, 0.6862745f);

  Record(s);
  s->animationState()->SetAnimation(0, "skill1", false);
  h.Step(kDt);
  // Clearing ends the entry at once and without an interrupt, and the four steps after it bring
  // neither the fire nor the completion of skill1.
  s->animationState()->ClearTrack(0);
  h.Step(kDt, 4);
  EXPECT_EQ(log, (std::vector<std::string>{At("start skill1", 0), At("end skill1", 0.125)}));
  EXPECT_EQ(s->animationState()->GetCurrent(0), nullptr);
  // The cleared track still has a pose entry, with an empty clip name, until SetToSetupPose
  // empties the list.
  EXPECT_EQ(sk->pose()[0].animation, "");
  // After a clear nothing fades out.
  EXPECT_EQ(s->animationState()->SetAnimation(0, "daiji", true)->mixingFrom(), nullptr);
  sk->SetToSetupPose();
  EXPECT_TRUE(sk->pose().empty());
}

// Nothing here sets a skin or a clip by hand: both come from the template, and the clip is already
// running when the frames are stepped.
TEST_F(SkeletonFixture, TemplateSetsSkinAndStartingClip) {
  auto tmpl = AssetStore::Current().LoadSync<TemplateAsset>("Skeletons/hero.prefab");
  ASSERT_TRUE(tmpl);
  std::vector<std::string> errors;
  InstantiateOptions opt;
  opt.errors = &errors;
  GameObject* hero = Instantiate(*tmpl, nullptr, opt);
  ASSERT_NE(hero, nullptr);
  EXPECT_TRUE(errors.empty());
  auto* s = hero->GetComponentInChildren<SkeletonAnimation>();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->skeleton()->skinName(), "dao_01");
  h.Step(kDt, 10);
  EXPECT_EQ(s->skeleton()->pose()[0].animation, "daiji");
  EXPECT_FLOAT_EQ(s->skeleton()->pose()[0].time, 0.25f);  // looping: 1.25 s into a 1 s clip
}

TEST_F(SkeletonFixture, DamagedSkeletonDataIsReportedAndNotLoaded) {
  EXPECT_EQ(AssetStore::Current().LoadSync<SkeletonData>("Skeletons/broken.skel.json"), nullptr);
  // The failed load returns null without throwing, so the log entry naming the address is what
  // tells which file is damaged.
  EXPECT_TRUE(h.log().Contains("Skeleton data Skeletons/broken.skel.json", LogLevel::Error));
  // A component without data is inert.
  auto* g = GameObject::Create("Empty");
  auto* s = g->AddComponent<SkeletonAnimation>();
  EXPECT_FALSE(s->valid());
  h.Step(kDt);
}

TEST_F(SkeletonFixture, EventsLandOnTheFrameTheirTimeIsReachedDespiteRounding) {
  auto data = std::make_shared<SkeletonData>();
  std::string error;
  // The data is built in memory because it needs times such as 0.3 and 0.7 that binary floats
  // cannot hold exactly.
  ASSERT_TRUE(SkeletonData::Parse(nlohmann::json::parse(R"({"animations": {"hit": {"duration": 0.7,
      "events": [{"time": 0.3, "name": "fire"}]}}})"), *data, error)) << error;
  auto* g = GameObject::Create("Boss");
  auto* s = g->AddComponent<SkeletonAnimation>();
  s->skeletonDataAsset = data;
  s->Initialize(true);
  std::vector<int64_t> frames;
  auto e = s->animationState()->SetAnimation(0, "hit", true);
  e->Event.Add([&](TrackEntry&, const SkeletonEvent&) { frames.push_back(Time::frameCount()); });
  // Completions are stored as negative frame numbers so that one list shows both kinds in order.
  // With a 0.7 s loop the events fall at 0.3 and 1.0 s, frames 3 and 10, and the completions at
  // 0.7 and 1.4 s, frames 7 and 14.
  e->Complete.Add([&](TrackEntry&) { frames.push_back(-Time::frameCount()); });
  h.Step(0.1f, 14);
  // Three steps of 0.1f fall just short of 0.3f; the event still comes on the third.
  EXPECT_EQ(frames, (std::vector<int64_t>{3, -7, 10, -14}));
}
