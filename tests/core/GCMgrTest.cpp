/*
 * Steps a collection throttle through simulated time and records when it collects and when it
 * calls back. GcWorld replaces the real collection with a hook that notes the time, and RunUntil
 * moves the world forward in fixed frames. The CollectionRounds cases compare these times with
 * expected ones; the single tests cover a stopped time scale, a failing callback and which
 * instance is the current one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

#include "core/GCMgr.h"
#include "engine/platform/Log.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace {

constexpr float kDt = 1.0f / 16;  // exact in binary, so the 300 s cool-down ends on a frame

// A world with one throttle whose collections are counted.
struct GcWorld {
  engine::World world;
  engine::CurrentScope<engine::World> current{world};
  GCMgr* gc = nullptr;
  // Counts ticks at full length whatever the time scale is, so it keeps running while scaled time
  // stands still.
  double now = 0;
  std::vector<double> collections;

  GcWorld() {
    GCMgr::forceCollect.Install([this] { collections.push_back(now); });
    gc = engine::GameObject::Create("GCMgr")->AddComponent<GCMgr>();
    world.Tick(0);  // Start; no time passes
  }
  // The hook is static and holds this, so it must not stay installed once this world is gone.
  ~GcWorld() { GCMgr::forceCollect.Reset(); }
  void RunUntil(double t) {
    // The small margin keeps rounding from adding a frame when t is already reached. A time
    // between frames is overshot: 299.9 stops at 299.9375.
    while (now + 1e-9 < t) {
      // now moves after the tick, so a time noted inside a tick is the one at which that frame
      // began.
      world.Tick(kDt);
      now += kDt;
    }
  }
};

struct GcCase {
  const char* what;
  // In ascending order, since RunUntil cannot go back.
  std::vector<double> callsAt;  // seconds since the throttle was created
  double runUntil;
  std::vector<double> collectionsAt;
  std::vector<std::optional<double>> callbackAt;  // per call; empty when it never runs
};
// Test names show what the case is about.
void PrintTo(const GcCase& c, std::ostream* os) { *os << c.what; }

class CollectionRounds : public testing::TestWithParam<GcCase> {};

// With a callback at 301.5, a call at 601 comes 299.5 s later and is answered at once, while one
// at 601.6 starts a new round. A second call before the pending collection replaces the first
// callback, which then never runs.
TEST_P(CollectionRounds, CollectAtMostOnceEvery300Seconds) {
  const GcCase& c = GetParam();
  GcWorld w;
  std::vector<std::optional<double>> callbackAt(c.callsAt.size());
  for (size_t i = 0; i < c.callsAt.size(); ++i) {
    w.RunUntil(c.callsAt[i]);
    w.gc->DelayStartGC([&callbackAt, &w, i] {
      EXPECT_FALSE(callbackAt[i]) << "a callback runs once";
      callbackAt[i] = w.now;
    });
  }
  w.RunUntil(c.runUntil);
  ASSERT_EQ(w.collections.size(), c.collectionsAt.size()) << c.what;
  // The tolerance is slightly more than one frame of 0.0625 s.
  for (size_t i = 0; i < c.collectionsAt.size(); ++i) EXPECT_NEAR(w.collections[i], c.collectionsAt[i], 0.07) << c.what;
  for (size_t i = 0; i < c.callsAt.size(); ++i) {
    ASSERT_EQ(callbackAt[i].has_value(), c.callbackAt[i].has_value()) << c.what << ", call " << i;
    if (c.callbackAt[i]) {
      EXPECT_NEAR(*callbackAt[i], *c.callbackAt[i], 0.07) << c.what << ", call " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    GCMgr, CollectionRounds,
    testing::Values(
        GcCase{"a call 10 s after start runs its callback at once and collects nothing", {10}, 20, {}, {10.0}},
        GcCase{"a call just before the cool-down ends is still answered at once", {299.9}, 301, {}, {299.9}},
        GcCase{"after the cool-down a call collects once and calls back about 0.5 s later", {301}, 310, {301.1},
               {301.5}},
        GcCase{"a second call within 300 s of the callback runs at once", {301, 400, 601}, 610, {301.1}, {301.5, 400, 601}},
        GcCase{"300 s after the callback a call collects again", {301, 601.6}, 610, {301.1, 601.7}, {301.5, 602.1}},
        GcCase{"two calls 0.05 s apart: one collection, only the second callback", {301, 301.0625}, 310, {301.16},
               {std::nullopt, 301.56}}));

TEST(GCMgr, ARoundStandsStillWhileTheTimeScaleIsZero) {
  GcWorld w;
  w.RunUntil(301);
  int calls = 0;
  engine::Time::SetTimeScale(0);
  w.gc->DelayStartGC([&] { ++calls; });
  w.RunUntil(320);
  EXPECT_TRUE(w.collections.empty());
  EXPECT_EQ(calls, 0);
  engine::Time::SetTimeScale(1);
  // One second of running time covers the whole round: about 0.1 s to the collection and 0.5 s to
  // the callback.
  w.RunUntil(321);
  EXPECT_EQ(w.collections.size(), 1u);
  EXPECT_EQ(calls, 1);
}

TEST(GCMgr, AFailingCallbackStillStartsTheCoolDown) {
  engine::LogCapture log;
  GcWorld w;
  w.RunUntil(301);
  w.gc->DelayStartGC([] { throw std::runtime_error("menu gone"); });
  w.RunUntil(302);
  EXPECT_TRUE(log.Contains("GCMgr: the finish callback failed: menu gone", engine::LogLevel::Error));
  // The callback failed at about 301.5, so by 302 half a second of the new 300 s has passed.
  EXPECT_FLOAT_EQ(w.gc->delayAllowRelease, 300 - 0.5f);
  int calls = 0;
  w.gc->DelayStartGC([&] { ++calls; });
  // No tick in between: during the cool-down the callback runs inside DelayStartGC itself.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(w.collections.size(), 1u);
}

TEST(GCMgr, TheFirstInstanceStaysTheOne) {
  GcWorld w;
  EXPECT_EQ(GCMgr::Instance(), w.gc);
  auto* laterObj = engine::GameObject::Create("Later");
  auto* later = laterObj->AddComponent<GCMgr>();
  // Tells whether the component still exists after the tick, when the raw pointer may no longer be
  // used.
  engine::Ref<GCMgr> laterRef(later);
  EXPECT_EQ(GCMgr::Instance(), w.gc);
  w.world.Tick(kDt);
  EXPECT_FALSE(laterRef);  // the newer component removed itself
  EXPECT_NE(engine::GameObject::Find("Later"), nullptr);

  // Once the first is gone there is none until another wakes.
  engine::GameObject::Destroy(w.gc->gameObject());
  w.world.Tick(kDt);
  EXPECT_EQ(GCMgr::Instance(), nullptr);
  auto* next = laterObj->AddComponent<GCMgr>();
  EXPECT_EQ(GCMgr::Instance(), next);
}

// An object replaced in the same frame (a singleton's scene object destroyed by its newer
// copy) must not keep a newer throttle from taking over.
TEST(GCMgr, AFirstInstanceOnItsWayOutIsReplaced) {
  GcWorld w;
  engine::GameObject::Destroy(w.gc->gameObject());
  // Created before any tick, while the first instance is destroyed but not yet cleared away.
  auto* next = engine::GameObject::Create("Next")->AddComponent<GCMgr>();
  engine::Ref<GCMgr> nextRef(next);
  w.world.Tick(kDt);
  EXPECT_TRUE(nextRef);
  EXPECT_EQ(GCMgr::Instance(), next);
}

}  // namespace
