/*
 * Pins down the timing and values of tweens by stepping a simulated clock and reading the animated
 * properties between steps. Outside the curve check, a test first creates a Harness, then its
 * objects and tweens, and Step(dt, n) then runs n frames of dt seconds each. Expected values
 * follow from elapsed time divided by duration, put through the ease: two frames of 0.125 s in a
 * linear tween of 1 s to 100 give 25. Tweens that set no ease run on OutQuad, so tests that read
 * values midway mostly ask for Linear. Callbacks write to locals captured by reference, which must
 * outlive the tweens that call them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/TransformTweens.h"
#include "engine/anim/Tween.h"
#include "engine/anim/UiTweens.h"
#include "engine/ui/Text.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "support/Harness.h"

using namespace engine;
using testing_support::Harness;

namespace {
// Binary fractions keep frame sums exact, so ends land on whole frames.
constexpr float kDt = 0.125f;

// Records callbacks in the order they fire, so that one comparison of the vector checks order,
// count and absence of extras together.
struct Probe {
  std::vector<std::string> events;
  void Add(const std::string& e) { events.push_back(e); }
};
}  // namespace

TEST(TweenEase, CurvesMeetTheirEndsAndKnownMidpoints) {
  const Ease all[] = {Ease::Linear,  Ease::InSine,    Ease::OutSine, Ease::InOutSine,  Ease::InQuad,  Ease::OutQuad,
                      Ease::InOutQuad, Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, Ease::InExpo, Ease::OutExpo,
                      Ease::InOutExpo, Ease::InBack,  Ease::OutBack, Ease::InOutBack};
  for (Ease e : all) {
    EXPECT_FLOAT_EQ(Evaluate(e, 0), 0) << static_cast<int>(e);
    EXPECT_FLOAT_EQ(Evaluate(e, 1), 1) << static_cast<int>(e);
  }
  // The inputs are chosen to give round results. OutSine at a third is sin(30 degrees) = 0.5,
  // OutExpo at 0.1 is 1 - 2^-1 = 0.5, and InOutCubic at 0.75 is 1 - 0.5^3 / 2 = 0.9375.
  struct Case {
    Ease ease;
    float t, want;
  } cases[] = {
      {Ease::Linear, 0.25f, 0.25f},   {Ease::InQuad, 0.5f, 0.25f},     {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InCubic, 0.5f, 0.125f}, {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.75f, 0.9375f}, {Ease::InOutSine, 0.5f, 0.5f}, {Ease::OutSine, 1.0f / 3, 0.5f},
      {Ease::OutExpo, 0.1f, 0.5f},    {Ease::InExpo, 0.9f, 0.5f},      {Ease::InOutExpo, 0.5f, 0.5f},
  };
  for (auto& c : cases) EXPECT_NEAR(Evaluate(c.ease, c.t), c.want, 1e-5f) << static_cast<int>(c.ease);
  // Back eases leave the range on their way.
  EXPECT_LT(Evaluate(Ease::InBack, 0.3f), 0);
  // The overshoot has to survive: clamping the result of Evaluate to 0..1 would flatten the back
  // eases.
  EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1);
}

TEST(Tween, DefaultEaseIsOutQuadAndEndsExactly) {
  Harness h;
  auto* g = GameObject::Create("A");
  bool done = false;
  tween::LocalMoveX(g->transform(), 100, 1).OnComplete([&] { done = true; });
  // OutQuad at progress 0.5 is 1 - 0.5^2 = 0.75, hence 75; a linear default would give 50.
  h.Step(kDt, 4);  // half way
  EXPECT_NEAR(g->transform()->localPosition().x, 75, 1e-4);
  // Seven frames make 0.875 s, so completion must wait for the eighth, which lands on exactly 1 s.
  h.Step(kDt, 3);
  EXPECT_FALSE(done);
  h.Step(kDt, 1);
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(g->transform()->localPosition().x, 100);
  // A finished tween leaves the manager by itself; no handle was kept here to release it.
  EXPECT_EQ(TweenManager::Current().ActiveCount(), 0u);
}

// Two tweens share one Vec2 here, and two more run beside them. Each may write only its own
// component; one that wrote back a whole vector remembered from its start would undo the other's
// progress.
TEST(Tween, PerAxisTweensLeaveTheOtherAxesAlone) {
  Harness h;
  auto* g = GameObject::Create("A", nullptr, true);
  auto* rt = g->rectTransform();
  rt->anchoredPosition = {10, 20};
  g->transform()->SetLocalScale({1, 1, 1});
  tween::AnchorPosX(rt, 50, 0.5f).SetEase(Ease::Linear);
  tween::AnchorPosY(rt, -20, 1).SetEase(Ease::Linear);
  tween::ScaleY(g->transform(), 3, 0.5f).SetEase(Ease::Linear);
  tween::SizeDelta(rt, {300, 40}, 0.5f).SetEase(Ease::Linear);
  // At 0.5 s the x tween is over while y is half way: 20 + (-40) x 0.5 = 0. The y tween then runs
  // on alone and must not disturb the finished x.
  h.Step(kDt, 4);
  EXPECT_FLOAT_EQ(rt->anchoredPosition.x, 50);
  EXPECT_FLOAT_EQ(rt->anchoredPosition.y, 0);
  EXPECT_EQ(g->transform()->localScale(), Vec3(1, 3, 1));
  EXPECT_EQ(rt->sizeDelta, Vec2(300, 40));
  h.Step(kDt, 4);
  EXPECT_EQ(rt->anchoredPosition, Vec2(50, -20));
}

TEST(Tween, WorldMoveUniformScaleAndSnapping) {
  Harness h;
  auto* parent = GameObject::Create("P");
  parent->transform()->SetLocalPosition({100, 0, 0});
  parent->transform()->SetLocalScale({2, 2, 1});
  auto* g = GameObject::Create("C", parent);
  // Move takes a world target, so the parent's transform has to be undone: 100 + 2 x 20 = 140.
  // Only the end is checked, so the default ease plays no part.
  tween::Move(g->transform(), {140, 10, 0}, 0.5f);
  tween::Scale(g->transform(), 0.5f, 0.5f);
  h.Step(kDt, 4);
  EXPECT_NEAR(g->transform()->position().x, 140, 1e-4);
  EXPECT_NEAR(g->transform()->localPosition().x, 20, 1e-4);  // world 140 is local 20 under the parent
  EXPECT_EQ(g->transform()->localScale(), Vec3(0.5f, 0.5f, 0.5f));

  // The world move left local y at 5, so the position is reset to make the snapped tween start
  // from 0.
  g->transform()->SetLocalPosition({20, 0, 0});
  tween::LocalMoveY(g->transform(), 10, 1, true).SetEase(Ease::Linear);
  h.Step(kDt, 3);  // 3.75 snaps to 4
  EXPECT_FLOAT_EQ(g->transform()->localPosition().y, 4);
  h.Step(kDt, 1);  // 5
  EXPECT_FLOAT_EQ(g->transform()->localPosition().y, 5);
}

// The timeline is x from 0 to 1 s with the scale joined from 0 to 0.5 s, the callback at 1 s, a
// gap until 1.25 s, then y until 1.75 s. Join starts a tween together with the one appended before
// it and does not lengthen the sequence here, because the joined tween is the shorter.
TEST(Tween, SequenceWithJoinAndCallbackEndsAtTheRightValuesAndTimes) {
  Harness h;
  auto* g = GameObject::Create("Card", nullptr, true);
  auto* rt = g->rectTransform();
  Probe p;
  // A time of -1 can't be reached by the clock, so a callback that never fires shows up as a
  // failed comparison.
  double calledAt = -1, doneAt = -1;
  Vec2 posAtCallback;
  Vec3 scaleAtCallback;
  auto s = tween::NewSequence();
  s.Append(tween::AnchorPosX(rt, 100, 1).SetEase(Ease::Linear))
      .Join(tween::Scale(g->transform(), 2, 0.5f).SetEase(Ease::Linear))
      .AppendCallback([&] {
        calledAt = Time::time();
        posAtCallback = rt->anchoredPosition;
        scaleAtCallback = g->transform()->localScale();
        p.Add("callback");
      })
      .AppendInterval(0.25f)
      .Append(tween::AnchorPosY(rt, 50, 0.5f).SetEase(Ease::Linear).OnStart([&] { p.Add("y starts"); }))
      .OnComplete([&] {
        doneAt = Time::time();
        p.Add("done");
      });
  h.Step(kDt, 2);
  EXPECT_FLOAT_EQ(rt->anchoredPosition.x, 25);
  EXPECT_FLOAT_EQ(g->transform()->localScale().x, 1.5f);  // joined: both run from the start
  h.Step(kDt, 2);
  EXPECT_FLOAT_EQ(g->transform()->localScale().x, 2);
  h.Step(kDt, 4);
  EXPECT_DOUBLE_EQ(calledAt, 1.0);
  // These values were captured inside the callback: tweens that end at its time must have written
  // their final values before it runs.
  EXPECT_EQ(posAtCallback, Vec2(100, 0));
  EXPECT_EQ(scaleAtCallback, Vec3(2, 2, 2));
  h.Step(kDt, 2);  // 1.25: the interval is over, y starts
  EXPECT_FLOAT_EQ(rt->anchoredPosition.y, 0);
  h.Step(kDt, 4);
  EXPECT_DOUBLE_EQ(doneAt, 1.75);
  EXPECT_EQ(rt->anchoredPosition, Vec2(100, 50));
  EXPECT_EQ(p.events, (std::vector<std::string>{"callback", "y starts", "done"}));
  EXPECT_FALSE(s.IsActive());
}

TEST(Tween, SequenceInsertPrependAndChainedStartValues) {
  Harness h;
  auto* g = GameObject::Create("A");
  Probe p;
  auto s = tween::NewSequence();
  auto first = tween::Scale(g->transform(), 1.1f, 0.15f).From(0.5f);
  // Scale to 1.1 then to 1: the second reads its start where the first ended.
  s.Append(first)
      .Append(tween::Scale(g->transform(), 1.0f, 0.1f))
      .InsertCallback(0.5f, [&] { p.Add("at 0.5"); })
      .PrependInterval(0.25f);
  // No frame has run yet. From writes its value when called, and the value then has to hold
  // through the prepended interval.
  EXPECT_EQ(g->transform()->localScale(), Vec3(0.5f, 0.5f, 0.5f));  // from-value set at once
  h.Step(kDt, 2);
  EXPECT_EQ(g->transform()->localScale(), Vec3(0.5f, 0.5f, 0.5f));
  h.Step(kDt, 2);  // 0.5 s: both scale tweens are over
  EXPECT_NEAR(g->transform()->localScale().x, 1.0f, 1e-6);
  EXPECT_EQ(p.events, std::vector<std::string>{});  // the prepended interval moved the callback to 0.75
  // Its own 0.15 s are long over, but a child counts as active as long as its sequence does, and
  // the callback at 0.75 s keeps that running.
  EXPECT_TRUE(first.IsActive());
  h.Step(kDt, 2);
  EXPECT_EQ(p.events, std::vector<std::string>{"at 0.5"});
  // A child's handle follows its sequence, also once the sequence is gone.
  EXPECT_FALSE(s.IsActive());
  EXPECT_FALSE(first.IsActive());
  s = Sequence();
  h.Step(kDt);
  EXPECT_FALSE(first.IsActive());
  // Killing through a handle whose tween is gone must do nothing; reaching the end of the test is
  // the check.
  first.Kill();
}

// Losing the target is neither a completion nor a kill: OnComplete and OnKill both stay silent,
// and a sequence drops only the affected child.
TEST(Tween, TweenOnADestroyedObjectStopsSilently) {
  Harness h;
  auto* a = GameObject::Create("A");
  auto* b = GameObject::Create("B");
  int completes = 0, updates = 0, kills = 0;
  auto t = tween::LocalMoveX(a->transform(), 100, 1)
               .OnComplete([&] { ++completes; })
               .OnUpdate([&] { ++updates; })
               .OnKill([&] { ++kills; });
  auto s = tween::NewSequence();
  bool sequenceDone = false;
  s.Append(tween::LocalMoveY(a->transform(), 10, 0.5f)).Join(tween::LocalMoveY(b->transform(), 10, 0.5f));
  s.OnComplete([&] { sequenceDone = true; });
  h.Step(kDt, 2);
  EXPECT_TRUE(t.IsActive());
  // Destroy takes effect at the end of a frame, so exactly one more update is expected after this
  // count.
  int updatesBefore = updates;
  GameObject::Destroy(a);
  h.Step(kDt);  // destroyed at the end of this frame; the tween still ran in it
  // Ten more frames run past the full length of both the tween and the sequence, so a missing
  // OnComplete can't be explained by too little time.
  h.Step(kDt, 10);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(updates, updatesBefore + 1);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(kills, 0);
  // The sequence goes on with the tween whose target lives.
  EXPECT_TRUE(sequenceDone);
  EXPECT_FLOAT_EQ(b->transform()->localPosition().y, 10);
  EXPECT_FALSE(h.log().Contains("Exception"));
}

// Both tweens cover 100 units in 1 s and differ only in their clock. During the four frozen frames
// x stays at 25 while y goes from 25 to 75.
TEST(Tween, TimeScaleZeroFreezesScaledTweensButNotUnscaledOnes) {
  Harness h;
  auto* g = GameObject::Create("A");
  auto scaled = tween::LocalMoveX(g->transform(), 100, 1).SetEase(Ease::Linear);
  auto unscaled = tween::LocalMoveY(g->transform(), 100, 1).SetEase(Ease::Linear).SetUnscaled();
  h.Step(kDt, 2);
  Time::SetTimeScale(0);
  h.Step(kDt, 4);
  EXPECT_FLOAT_EQ(g->transform()->localPosition().x, 25);
  EXPECT_FLOAT_EQ(g->transform()->localPosition().y, 75);
  Time::SetTimeScale(0.5f);
  // At half speed two frames give the scaled tween 0.125 s, so x gains 12.5; the unscaled one gets
  // its last 0.25 s and finishes.
  h.Step(kDt, 2);
  EXPECT_FLOAT_EQ(g->transform()->localPosition().x, 37.5f);
  EXPECT_TRUE(scaled.IsActive());
  EXPECT_FALSE(unscaled.IsActive());
}

TEST(Tween, DelayReadsTheStartValueWhenItEnds) {
  Harness h;
  auto* g = GameObject::Create("A");
  auto* tr = g->transform();
  bool started = false;
  // The target equals the position at creation. If the start were read now, the tween would run
  // from 0 to 0; read after the delay, it runs from 40 to 0 and passes 20 at half time.
  tween::LocalMoveX(tr, 0, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear).OnStart([&] { started = true; });
  h.Step(kDt, 2);
  tr->SetLocalPosition({40, 0, 0});  // during the delay nothing holds the value
  h.Step(kDt, 2);
  EXPECT_TRUE(started);
  EXPECT_FLOAT_EQ(tr->localPosition().x, 40);
  h.Step(kDt, 2);
  EXPECT_FLOAT_EQ(tr->localPosition().x, 20);
}

// A cycle lasts two frames. Restart ends at the target whatever the count; Yoyo turns round on
// every second cycle, so an even count ends at the start value and an odd one at the target.
TEST(Tween, LoopsRestartYoyoAndEndless) {
  Harness h;
  auto* g = GameObject::Create("A");
  auto* tr = g->transform();
  struct Case {
    LoopType type;
    int loops;
    float endX;
  } cases[] = {{LoopType::Restart, 3, 10}, {LoopType::Yoyo, 2, 0}, {LoopType::Yoyo, 3, 10}};
  for (auto& c : cases) {
    tr->SetLocalPosition({0, 0, 0});
    int steps = 0, completes = 0;
    tween::LocalMoveX(tr, 10, 0.25f)
        .SetEase(Ease::Linear)
        .SetLoops(c.loops, c.type)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completes; });
    // The four extra frames show that OnComplete doesn't fire again. They also leave the tween
    // finished before steps and completes, which its callbacks refer to, go out of scope.
    h.Step(kDt, 2 * c.loops + 4);
    EXPECT_EQ(steps, c.loops);
    EXPECT_EQ(completes, 1);
    EXPECT_FLOAT_EQ(tr->localPosition().x, c.endX);
  }
  // An endless yoyo (a blink) swings between its ends and never completes.
  tr->SetLocalPosition({0, 0, 0});
  bool completed = false;
  auto blink = tween::LocalMoveX(tr, 1, 0.25f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnComplete([&] {
    completed = true;
  });
  std::vector<float> seen;
  for (int i = 0; i < 8; ++i) {
    h.Step(kDt);
    seen.push_back(tr->localPosition().x);
  }
  EXPECT_EQ(seen, (std::vector<float>{0.5f, 1, 0.5f, 0, 0.5f, 1, 0.5f, 0}));
  // Eight frames are 1 s, or four cycles of 0.25 s: each way of the swing counts as a loop of its
  // own.
  EXPECT_EQ(blink.CompletedLoops(), 4);
  // A plain Kill leaves the value where the last frame put it, here 0, and doesn't jump to the end
  // value 1.
  blink.Kill();
  h.Step(kDt);
  EXPECT_FLOAT_EQ(tr->localPosition().x, 0);
  EXPECT_FALSE(completed);
}

TEST(Tween, FromTweensJumpAtOnce) {
  Harness h;
  auto* g = GameObject::Create("A");
  auto* tr = g->transform();
  tr->SetLocalPosition({5, 0, 0});
  // From without an argument swaps the ends: the given 50 becomes the start and the current 5 the
  // target.
  tween::LocalMoveX(tr, 50, 0.5f).From().SetEase(Ease::Linear);
  EXPECT_FLOAT_EQ(tr->localPosition().x, 50);  // from the given value to where it was
  h.Step(kDt, 4);
  EXPECT_FLOAT_EQ(tr->localPosition().x, 5);

  // From with a value sets the start alone; the target stays the 0 given to LocalMoveX.
  tween::LocalMoveX(tr, 0, 0.5f).From(100.0f).SetEase(Ease::Linear);
  EXPECT_FLOAT_EQ(tr->localPosition().x, 100);
  h.Step(kDt, 2);
  EXPECT_FLOAT_EQ(tr->localPosition().x, 50);
}

TEST(Tween, RelativeEndIsAnOffset) {
  Harness h;
  auto* g = GameObject::Create("A");
  g->transform()->SetLocalPosition({0, 30, 0});
  // The end is 30 + 50 = 80; taken as an absolute target it would be 50.
  tween::LocalMoveY(g->transform(), 50, 0.5f).SetRelative();
  h.Step(kDt, 4);
  EXPECT_FLOAT_EQ(g->transform()->localPosition().y, 80);
}

TEST(Tween, KillByHandleTargetAndWithComplete) {
  Harness h;
  auto* g = GameObject::Create("A");
  auto* tr = g->transform();
  int completes = 0, kills = 0;
  auto a = tween::LocalMoveX(tr, 100, 1).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
  auto b = tween::LocalMoveY(tr, 100, 1).OnComplete([&] { ++completes; });
  auto other = tween::Scale(GameObject::Create("B")->transform(), 2, 1);
  h.Step(kDt);
  a.Kill();
  EXPECT_EQ(kills, 1);
  // The count covers tweens still running on this transform: a is already gone and other belongs
  // to a different object. Passing true writes b's end value and fires its OnComplete, whereas
  // killing a fired only OnKill.
  EXPECT_EQ(tween::Kill(tr, true), 1);  // b jumps to its end
  EXPECT_EQ(completes, 1);
  EXPECT_FLOAT_EQ(tr->localPosition().y, 100);
  // The stopped tween leaves x part of the way, and ten more frames must not change it.
  float x = tr->localPosition().x;
  h.Step(kDt, 10);
  EXPECT_FLOAT_EQ(tr->localPosition().x, x);
  EXPECT_FALSE(other.IsActive());  // finished normally
  EXPECT_EQ(TweenManager::Current().ActiveCount(), 0u);
}

// Follows an object through a pool and back into use. Anything left over from its first life would
// write to it in its second, so tweens are killed for the whole subtree, before the values are
// reset.
TEST(Tween, ParkedObjectIsNeverDrivenByItsOldTweens) {
  Harness h;
  auto* poolRoot = GameObject::Create("Pool");
  auto* root = GameObject::Create("Root");
  auto* card = GameObject::Create("Card", root);
  auto* label = GameObject::Create("Label", card);
  int completes = 0;
  tween::LocalMoveY(label->transform(), 50, 1).OnComplete([&] { ++completes; });
  auto seq = tween::NewSequence();
  seq.AppendInterval(0.5f).Append(tween::Scale(card->transform(), 2, 0.5f)).OnComplete([&] { ++completes; });
  auto unrelated = tween::LocalMoveX(root->transform(), 10, 1);
  h.Step(kDt, 2);

  // What a pool does when it parks an object.
  card->SetActive(false);
  card->SetParent(poolRoot);
  // The two are the tween on the child label and the sequence, found through a child tween that
  // targets the card and has not started yet. The tween on root, above the card, is spared.
  EXPECT_EQ(tween::KillUnder(card), 2);
  label->transform()->SetLocalPosition({0, 0, 0});
  card->transform()->SetLocalScale({1, 1, 1});

  // Taken out again and given a tween of its own.
  card->SetParent(root);
  card->SetActive(true);
  tween::LocalMoveY(label->transform(), -10, 0.5f).SetEase(Ease::Linear);
  // Twelve frames pass the times at which the old tweens would have ended. A survivor would leave
  // the label at 50 or the card at scale 2, or raise completes.
  h.Step(kDt, 12);
  EXPECT_FLOAT_EQ(label->transform()->localPosition().y, -10);
  EXPECT_EQ(card->transform()->localScale(), Vec3(1, 1, 1));
  EXPECT_EQ(completes, 0);
  EXPECT_FALSE(unrelated.IsActive());
  EXPECT_FLOAT_EQ(root->transform()->localPosition().x, 10);
}

// The callback kills one tween and starts another while the manager is in the middle of its
// update, so the update must tolerate changes to its own set of tweens.
TEST(Tween, CallbacksMayStartAndKillTweens) {
  Harness h;
  auto* g = GameObject::Create("A");
  auto* tr = g->transform();
  Tweener second;
  auto victim = tween::LocalMoveY(tr, 100, 2);
  tween::LocalMoveX(tr, 10, 0.25f).OnComplete([&] {
    victim.Kill();
    second = tween::LocalMoveX(tr, 0, 0.25f).SetEase(Ease::Linear);
  });
  h.Step(kDt, 2);
  EXPECT_FLOAT_EQ(tr->localPosition().x, 10);
  EXPECT_FALSE(victim.IsActive());
  // Read after the kill, because victim may already have moved in the frame that stopped it.
  float y = tr->localPosition().y;
  h.Step(kDt);  // the new tween moves from the next frame on
  EXPECT_FLOAT_EQ(tr->localPosition().x, 5);
  h.Step(kDt);
  EXPECT_FLOAT_EQ(tr->localPosition().x, 0);
  EXPECT_FLOAT_EQ(tr->localPosition().y, y);
}

// Both tweens finish in the same frame. An exception from the first callback must be caught and
// logged there, or the second would never be told.
TEST(Tween, FailingCallbackIsLoggedAndTheRestGoesOn) {
  Harness h;
  auto* g = GameObject::Create("A");
  bool after = false;
  tween::LocalMoveX(g->transform(), 10, 0.25f).OnComplete([] { throw std::runtime_error("boom"); });
  tween::LocalMoveY(g->transform(), 10, 0.25f).OnComplete([&] { after = true; });
  h.Step(kDt, 2);
  EXPECT_TRUE(h.log().Contains("boom", LogLevel::Error));
  EXPECT_TRUE(after);
}

// One cycle lasts 0.5 s. The second child reads its start of 10 when the first has ended, and a
// replay reuses the stored start values: at 0.625 s x is 5, half way from 0 to 10, though the
// cycle before ended at 20.
TEST(Tween, SequenceLoopsReplayCallbacksAndChildren) {
  Harness h;
  auto* g = GameObject::Create("A");
  auto* tr = g->transform();
  int calls = 0, childStarts = 0;
  auto s = tween::NewSequence();
  s.Append(tween::LocalMoveX(tr, 10, 0.25f).SetEase(Ease::Linear).OnStart([&] { ++childStarts; }))
      .AppendCallback([&] { ++calls; })
      .Append(tween::LocalMoveX(tr, 20, 0.25f).SetEase(Ease::Linear))
      .SetLoops(2);
  h.Step(kDt, 3);  // 0.375: second child half way
  EXPECT_FLOAT_EQ(tr->localPosition().x, 15);
  h.Step(kDt, 2);  // 0.625: second cycle, first child half way from 0 again
  EXPECT_FLOAT_EQ(tr->localPosition().x, 5);
  h.Step(kDt, 3);
  EXPECT_FLOAT_EQ(tr->localPosition().x, 20);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(childStarts, 1);  // start values are read once
  EXPECT_FALSE(s.IsActive());
}

// Runs once per randomness mode, the second starting where the first ended, so a leftover offset
// would spoil both the final check and the next run.
TEST(TweenShake, EndsWhereItBeganAndStaysWithinStrength) {
  Harness h;
  auto* g = GameObject::Create("BG");
  auto* tr = g->transform();
  tr->SetLocalPosition({7, -3, 0});
  for (auto mode : {tween::ShakeRandomness::Full, tween::ShakeRandomness::Harmonic}) {
    bool done = false;
    tween::ShakePosition(tr, 0.2f, 15, 30, 110, true, true, mode).OnComplete([&] { done = true; });
    // Guards against a shake that does nothing, which would pass the bounds and the final position
    // just as well.
    bool moved = false;
    for (int i = 0; i < 12 && !done; ++i) {
      h.Step(1.0f / 60);
      Vec3 p = tr->localPosition();
      // The offset is measured from the resting place. Snapping to a whole unit can add up to half
      // a unit to the strength of 15.
      EXPECT_LE(std::abs(p.x - 7), 15.0f + 0.5f);
      EXPECT_LE(std::abs(p.y + 3), 15.0f + 0.5f);
      EXPECT_EQ(p.x, std::nearbyint(p.x));  // snapped to whole units
      if (p.x != 7 || p.y != -3) moved = true;
    }
    EXPECT_TRUE(done);
    EXPECT_TRUE(moved);
    EXPECT_EQ(tr->localPosition(), Vec3(7, -3, 0));
  }
}

// Summed frame times need a small tolerance when compared with an end or a callback time. Without
// it the tween would finish on frame 13 instead of 12.
TEST(Tween, EndsOnTheFrameItsTimeIsReachedDespiteRounding) {
  Harness h;
  auto* g = GameObject::Create("A");
  int frameDone = 0, frameCalled = 0;
  // Twelve single-precision steps of 0.1 s add up to a hair less than 1.2f.
  tween::LocalMoveX(g->transform(), 10, 1.2f).OnComplete([&] { frameDone = static_cast<int>(Time::frameCount()); });
  auto s = tween::NewSequence();
  s.AppendInterval(0.7f).AppendCallback([&] { frameCalled = static_cast<int>(Time::frameCount()); });
  // Keeps the sequence running well past 0.7 s, so the callbacks are tested in mid-sequence and
  // not at its end.
  s.AppendInterval(1);
  int calls = 0;
  s.InsertCallback(0.7f, [&] { ++calls; });
  h.Step(0.1f, 20);
  EXPECT_EQ(frameDone, 12);
  EXPECT_EQ(frameCalled, 7);
  // The tolerance lets a callback fire slightly early; the next frame, which truly passes 0.7 s,
  // must not fire it again.
  EXPECT_EQ(calls, 1);
}

// Fade may write alpha alone, so red, green and blue have to come through unchanged at both
// checks.
TEST(TweenUi, FadeTouchesOnlyAlphaAndColourTweensEveryChannel) {
  Harness h;
  auto* g = GameObject::Create("Label", nullptr, true);
  auto* text = g->AddComponent<Text>();
  text->color = {1, 0.5f, 0, 1};
  tween::Fade(text, 0, 0.5f).SetEase(Ease::Linear);
  h.Step(kDt, 2);
  EXPECT_EQ(text->color, Color(1, 0.5f, 0, 0.5f));
  h.Step(kDt, 2);
  EXPECT_EQ(text->color, Color(1, 0.5f, 0, 0));
  // Starts from the faded colour, alpha 0 included: half way to white, green is 0.5 + 0.25 = 0.75,
  // and blue and alpha are 0.5.
  tween::ColorTo(text, Color::White(), 0.5f).SetEase(Ease::Linear);
  h.Step(kDt, 2);
  EXPECT_EQ(text->color, Color(1, 0.75f, 0.5f, 0.5f));
  // The colour tween is only half over when its text is destroyed; the manager must end up holding
  // nothing for it.
  GameObject::Destroy(g);
  h.Step(kDt, 4);
  EXPECT_EQ(TweenManager::Current().ActiveCount(), 0u);
}
