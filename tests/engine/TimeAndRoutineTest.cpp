/*
 * Checks how frames drive fixed steps, the scaled and unscaled clocks, coroutines and work posted
 * from other threads. Each test steps a harness by known amounts and then reads counters or a log
 * filled by small components.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "support/Harness.h"
#include "TestComponents.h"

using engine::GameObject;
using testing_support::Harness;

namespace {
struct FixedCase {
  float dt;
  int frames;
  float timeScale;
  int expectedSteps;
};
}  // namespace

// The fixed step is 0.02 s, so the expected count is the total time divided by that: 100 frames of
// 0.005 s make 0.5 s, or 25 steps.
TEST(Clock, FixedStepsFollowUnscaledTime) {
  const FixedCase cases[] = {
      {0.005f, 100, 1, 25},  // four frames per step
      {0.02f, 50, 1, 50},    // one per frame
      {0.05f, 10, 1, 25},    // two or three per frame
      {0.02f, 50, 0, 50},    // a time scale of 0 does not stop them
  };
  for (const auto& c : cases) {
    Harness h;
    auto* r = GameObject::Create("F")->AddComponent<Recorder>();
    // A frame of zero length gets the component started without adding time to the count.
    h.Step(0.0f);  // Start
    engine::Time::SetTimeScale(c.timeScale);
    h.Step(c.dt, c.frames);
    EXPECT_EQ(r->fixedUpdates, c.expectedSteps) << "dt " << c.dt << " scale " << c.timeScale;
  }
}

TEST(Clock, ScaledAndUnscaledTime) {
  Harness h;
  engine::Time::SetTimeScale(0.5f);
  h.Step(0.1f, 10);
  EXPECT_NEAR(engine::Time::time(), 0.5, 1e-5);
  EXPECT_NEAR(engine::Time::unscaledTime(), 1.0, 1e-5);
  EXPECT_NEAR(engine::Time::realtimeSinceStartup(), 1.0, 1e-5);
  EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 0.05f);
  EXPECT_EQ(engine::Time::frameCount(), 10);
}

namespace {
class Sequencer : public engine::Component {
 public:
  std::vector<std::string> log;
  bool flag = false;
  engine::Routine Inner() {
    log.push_back("inner-start");
    co_await engine::NextFrame{};
    log.push_back("inner-end");
  }
  // Goes through the kinds of wait in turn and logs after each, so the last entry tells which wait
  // the routine is in.
  engine::Routine Steps() {
    log.push_back("first");
    co_await engine::NextFrame{};
    log.push_back("second");
    co_await engine::WaitSeconds{0.5f};
    log.push_back("scaled");
    co_await engine::WaitSecondsRealtime{0.5f};
    log.push_back("realtime");
    co_await engine::WaitUntil{[this] { return flag; }};
    log.push_back("until");
    co_await Inner();
    log.push_back("after-inner");
  }
  engine::Routine Throws() {
    co_await engine::NextFrame{};
    throw std::runtime_error("routine failed");
  }
};
}  // namespace

TEST(Routines, StepThroughEveryKindOfWait) {
  Harness h;
  auto* s = GameObject::Create("S")->AddComponent<Sequencer>();
  s->StartCoroutine(s->Steps());
  EXPECT_EQ(s->log, (std::vector<std::string>{"first"}));  // runs to its first wait at once
  h.Step(0.1f);
  EXPECT_EQ(s->log.back(), "second");
  engine::Time::SetTimeScale(0);
  h.Step(0.1f, 20);  // scaled waits are frozen
  EXPECT_EQ(s->log.back(), "second");
  engine::Time::SetTimeScale(1);
  // Five frames of 0.1 s make up the 0.5 s; the 20 frozen frames before counted for nothing.
  h.Step(0.1f, 5);
  EXPECT_EQ(s->log.back(), "scaled");
  engine::Time::SetTimeScale(0);
  h.Step(0.1f, 5);  // unscaled waits go on
  EXPECT_EQ(s->log.back(), "realtime");
  engine::Time::SetTimeScale(1);
  h.Step(0.1f, 3);
  EXPECT_EQ(s->log.back(), "realtime");
  s->flag = true;
  // The wait ends and the nested routine begins in the same frame, so "until" is already followed
  // by "inner-start".
  h.Step(0.1f);
  EXPECT_EQ(s->log.back(), "inner-start");
  h.Step(0.1f);
  EXPECT_EQ(s->log.back(), "after-inner");
  EXPECT_EQ(h.world().routineCount(), 0u);
}

TEST(Routines, EndWithTheirComponentAndLogFailures) {
  Harness h;
  GameObject* g = GameObject::Create("S");
  auto* s = g->AddComponent<Sequencer>();
  s->StartCoroutine(s->Steps());
  s->StartCoroutine(s->Throws());
  h.Step(0.1f);
  EXPECT_TRUE(h.log().Contains("routine failed", engine::LogLevel::Error));
  // The routine that threw is gone, while the other one on the same component goes on.
  EXPECT_EQ(h.world().routineCount(), 1u);
  GameObject::Destroy(g);
  h.Step(0.1f);
  h.Step(0.1f);
  EXPECT_EQ(h.world().routineCount(), 0u);
}

TEST(MainThreadQueue, WorkFromOtherThreadsRunsOnTheFrame) {
  Harness h;
  std::atomic<int> ran{0};
  std::thread t([&] { h.world().Post([&] { ran = 1; }); });
  // Joining first guarantees the work is queued, so the 0 below shows that posting does not run
  // it.
  t.join();
  EXPECT_EQ(ran, 0);
  h.Step();
  EXPECT_EQ(ran, 1);
}
