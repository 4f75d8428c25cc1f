/*
 * Checks the timer service: AddTimer only stores a record, and the pass of each frame subtracts
 * the frame time, walks from the newest timer to the oldest, and fires and removes those that have
 * run out. TimerWorld supplies a started service and numbers the frames, so a test can name the
 * pass in which a callback ran. Frame times are binary fractions such as 0.125, which add up
 * without rounding, so the expected pass is exact.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <ostream>
#include <string>
#include <vector>

#include "core/CountTimeMgr.h"
#include "engine/platform/Log.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace {

// A world with a started timer service on a scene root.
struct TimerWorld {
  engine::World world;
  // Makes the world above the current one, so it has to be declared after it and is released
  // before it.
  engine::CurrentScope<engine::World> current{world};
  CountTimeMgr* mgr = nullptr;
  int frame = 0;

  TimerWorld() {
    mgr = engine::GameObject::Create("CountTimeMgr")->AddComponent<CountTimeMgr>();
    world.Tick(0);  // Start runs the frame after creation; this pass sees no timers
  }
  void Tick(float dt) {
    // Raised before the pass, so a callback reads the number of the frame it runs in. The pass in
    // the constructor is not counted, which makes the first call frame 1.
    ++frame;
    world.Tick(dt);
  }
};

struct TimerAdd {
  int beforeFrame;  // added between frames, before this one
  float seconds;
  const char* id;
};

struct TimerCase {
  const char* what;
  float dt;
  std::vector<TimerAdd> adds;
  int frames;
  std::vector<std::string> fired;  // "frame:id" in firing order
};
// Test names show what the case is about.
void PrintTo(const TimerCase& c, std::ostream* os) { *os << c.what; }

class TimerFiring : public testing::TestWithParam<TimerCase> {};

TEST_P(TimerFiring, FiresOnceInTheExpectedPass) {
  const TimerCase& c = GetParam();
  TimerWorld w;
  std::vector<std::string> fired;
  // Each round adds the timers due before this frame, checks that adding ran nothing, and then
  // runs one pass.
  for (int f = 1; f <= c.frames; ++f) {
    size_t before = fired.size();
    for (const TimerAdd& a : c.adds)
      if (a.beforeFrame == f) {
        // The callback runs later, so it holds its own copy of the id.
        std::string id = a.id;
        w.mgr->AddTimer(a.seconds, [&fired, &w, id] { fired.push_back(std::to_string(w.frame) + ":" + id); });
      }
    EXPECT_EQ(fired.size(), before) << "nothing runs inside AddTimer";
    w.Tick(c.dt);
  }
  EXPECT_EQ(fired, c.fired) << c.what;
  // Each case has to give enough frames for its last timer, or this check fails.
  EXPECT_TRUE(w.mgr->timer.empty()) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    CountTimeMgr, TimerFiring,
    testing::Values(
        TimerCase{"a timer of 0 runs in the next pass", 0.125f, {{1, 0, "zero"}}, 3, {"1:zero"}},
        TimerCase{"a negative time runs in the next pass", 0.125f, {{2, -4, "neg"}}, 3, {"2:neg"}},
        TimerCase{"a time that is not a number counts as run out",
                  0.125f, {{1, std::numeric_limits<float>::quiet_NaN(), "nan"}}, 2, {"1:nan"}},
        TimerCase{"fires when the subtracted frame times reach its length", 0.125f, {{1, 0.3f, "t"}}, 6, {"3:t"}},
        TimerCase{"an exact length fires in the pass that reaches it", 0.125f, {{1, 0.5f, "t"}}, 6, {"4:t"}},
        TimerCase{"two equal timers of one frame fire together, the second first", 0.125f,
                  {{1, 0.25f, "first"}, {1, 0.25f, "second"}}, 4, {"2:second", "2:first"}},
        TimerCase{"timers running out together fire newest first", 0.125f,
                  {{1, 0.5f, "old"}, {3, 0.25f, "new"}, {2, 0.375f, "mid"}}, 6, {"4:new", "4:mid", "4:old"}},
        TimerCase{"a shorter newer timer fires before an older longer one", 0.25f,
                  {{1, 1.0f, "long"}, {2, 0.25f, "short"}}, 5, {"2:short", "4:long"}}));

TEST(CountTimeMgr, ATimerAddedByACallbackIsCountedFromTheNextFrame) {
  TimerWorld w;
  std::vector<std::string> fired;
  // The inner timer is added while the pass is still walking the list. Even with a length of 0 it
  // must wait for the next pass, or a callback that keeps adding timers could hold up the frame.
  w.mgr->AddTimer(0, [&] {
    fired.push_back(std::to_string(w.frame) + ":outer");
    w.mgr->AddTimer(0, [&] { fired.push_back(std::to_string(w.frame) + ":inner"); });
  });
  for (int i = 0; i < 3; ++i) w.Tick(0.125f);
  EXPECT_EQ(fired, (std::vector<std::string>{"1:outer", "2:inner"}));
}

TEST(CountTimeMgr, CountsRealTimeWhileTheTimeScaleIsZero) {
  TimerWorld w;
  engine::Time::SetTimeScale(0);
  int firedAt = 0;
  w.mgr->AddTimer(1, [&] { firedAt = w.frame; });
  // The limit of 20 frames turns a timer that stands still into a failed check instead of an
  // endless loop.
  for (int i = 0; i < 20 && !firedAt; ++i) w.Tick(0.125f);
  EXPECT_EQ(firedAt, 8);  // 8 frames of 0.125 s
}

// A failing callback is logged; no timer fires twice and the older ones still fire in that pass.
TEST(CountTimeMgr, AFailingCallbackNeitherRepeatsNorStallsThePass) {
  engine::LogCapture log;
  TimerWorld w;
  std::vector<std::string> fired;
  w.mgr->AddTimer(0.125f, [&] { fired.push_back("older"); });
  // Sits between the other two, so the pass meets it after "newer" and before "older". The three
  // extra frames would show a timer left in the list.
  w.mgr->AddTimer(0.125f, [&] {
    fired.push_back("thrower");
    throw std::runtime_error("broken");
  });
  w.mgr->AddTimer(0.125f, [&] { fired.push_back("newer"); });
  for (int i = 0; i < 4; ++i) w.Tick(0.125f);
  EXPECT_EQ(fired, (std::vector<std::string>{"newer", "thrower", "older"}));
  EXPECT_TRUE(w.mgr->timer.empty());
  EXPECT_TRUE(log.Contains("CountTimeMgr: a timer callback failed: broken", engine::LogLevel::Error));
}

TEST(CountTimeMgr, ATimerWithoutACallbackIsIgnoredWithADebugLine) {
  engine::LogCapture log;
  TimerWorld w;
  w.mgr->AddTimer(0, nullptr);
  w.mgr->AddTimer(0, std::function<void()>());
  EXPECT_TRUE(w.mgr->timer.empty());
  EXPECT_EQ(log.Count("CountTimeMgr.AddTimer: a timer without a callback is ignored"), 2u);
  w.Tick(0.125f);
  EXPECT_TRUE(log.Contains("CountTimeMgr.AddTimer", engine::LogLevel::Debug));
  // An empty function that was stored would throw when called and be logged as a failed callback.
  EXPECT_FALSE(log.Contains("failed"));
}

TEST(CountTimeMgr, FiredRecordsAreReusedFromThePool) {
  // The pool is shared by the whole process. Emptying it makes sure the record handed out below is
  // the one this test gave back.
  PoolMgr<CountTimeObj>::Instance().allPool.clear();
  TimerWorld w;
  w.mgr->AddTimer(0, [] {});
  CountTimeObj* first = w.mgr->timer.at(0).get();
  w.Tick(0.125f);
  ASSERT_TRUE(w.mgr->timer.empty());
  int runs = 0;
  w.mgr->AddTimer(2, [&] { ++runs; });
  ASSERT_EQ(w.mgr->timer.size(), 1u);
  EXPECT_EQ(w.mgr->timer[0].get(), first);
  EXPECT_EQ(w.mgr->timer[0]->time, 2);  // both fields are overwritten on reuse
  // 16 frames of 0.125 s make up the 2 s of the reused record. The new callback runs once, so
  // nothing of the first use is left.
  for (int i = 0; i < 16; ++i) w.Tick(0.125f);
  EXPECT_EQ(runs, 1);
}

// A newer instance replaces the older one; the older one's pending timers never fire.
TEST(CountTimeMgr, ANewerInstanceDropsTheOlderOnesTimers) {
  TimerWorld w;
  int oldRuns = 0, newRuns = 0;
  w.mgr->AddTimer(0, [&] { ++oldRuns; });
  // Turns empty when the old service's object is destroyed, which happens during the frames below.
  engine::Ref<engine::GameObject> oldObject(w.mgr->gameObject());
  auto* newer = engine::GameObject::Create("CountTimeMgr (2)")->AddComponent<CountTimeMgr>();
  EXPECT_EQ(CountTimeMgr::Instance.get(), newer);
  newer->AddTimer(0.125f, [&] { ++newRuns; });
  for (int i = 0; i < 4; ++i) w.Tick(0.125f);
  EXPECT_FALSE(oldObject);
  // This timer had a length of 0 and would have fired in the first pass had the old service still
  // run.
  EXPECT_EQ(oldRuns, 0);
  EXPECT_EQ(newRuns, 1);
}

}  // namespace
