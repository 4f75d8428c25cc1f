/*
 * Checks the services the engine offers to game code: key state, application events, log callbacks
 * and the immediate-mode GUI. Each test starts a harness and moves it on frame by frame, since key
 * presses, log lines from other threads and drawers take effect with a frame. Listeners, callbacks
 * and drawers are registered in static services and known by an id. The tests remove what they
 * add, so later tests do not find it there.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/platform/AppEvents.h"
#include "engine/ui/Input.h"
#include "engine/scene/LogMessages.h"
#include "engine/render/ImmediateGui.h"
#include "engine/scene/World.h"
#include "support/Harness.h"

using namespace engine;
using testing_support::Harness;

TEST(Input, KeyDownHoldsForExactlyTheFrameAfterThePress) {
  Harness h;
  World& w = h.world();
  w.Tick(0.016f);
  Input::KeyPressed(KeyCode::G);
  // A press waits for the next tick, so all code running in that frame sees the same answer. The
  // tick after it clears the down state while the key still counts as held.
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::G));  // between frames: not yet
  w.Tick(0.016f);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::G));
  EXPECT_TRUE(Input::GetKey(KeyCode::G));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::BackQuote));
  w.Tick(0.016f);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::G));
  EXPECT_TRUE(Input::GetKey(KeyCode::G));
  // Held keys repeat nothing: a second press without a release is not a new press.
  Input::KeyPressed(KeyCode::G);
  w.Tick(0.016f);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::G));
  Input::KeyReleased(KeyCode::G);
  // The release shows at once, without a tick in between.
  EXPECT_FALSE(Input::GetKey(KeyCode::G));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::None));
}

TEST(AppEvents, EachChangeIsDeliveredOnceAndAThrowingListenerDoesNotStopOthers) {
  Harness h;
  std::vector<AppEvent> seen;
  // The throwing listener is added first, so the second one receives its events only if the
  // exception is caught for each listener separately.
  int a = AppEvents::AddListener([](AppEvent) { throw std::runtime_error("listener broke"); });
  int b = AppEvents::AddListener([&](AppEvent e) { seen.push_back(e); });
  LogCapture log;
  AppEvents::Raise(AppEvent::Pause);
  // Pause and resume count as changes of state, so a repeat is dropped: six events raised here
  // give four delivered.
  AppEvents::Raise(AppEvent::Pause);  // minimised and hidden both arrive: one pause
  EXPECT_TRUE(AppEvents::paused());
  AppEvents::Raise(AppEvent::Resume);
  AppEvents::Raise(AppEvent::Resume);
  AppEvents::Raise(AppEvent::FocusLost);
  AppEvents::Raise(AppEvent::FocusGained);
  EXPECT_EQ(seen, (std::vector<AppEvent>{AppEvent::Pause, AppEvent::Resume, AppEvent::FocusLost, AppEvent::FocusGained}));
  EXPECT_TRUE(log.Contains("listener broke", LogLevel::Error));
  AppEvents::RemoveListener(a);
  AppEvents::RemoveListener(b);
  AppEvents::Raise(AppEvent::Pause);
  EXPECT_EQ(seen.size(), 4u);
  // Leaves the application state resumed again after the pause that was raised to test the removed
  // listeners.
  AppEvents::Raise(AppEvent::Resume);
}

TEST(LogMessages, CallbackGetsMessageAndTypeAndLinesFromOtherThreadsArriveOnTheMainThread) {
  Harness h;
  struct Got {
    std::string message;
    LogType type;
    std::thread::id thread;
  };
  std::vector<Got> got;
  int id = LogMessages::Subscribe([&](const std::string& m, const std::string&, LogType t) {
    got.push_back({m, t, std::this_thread::get_id()});
  });
  Log::Debug("plain");
  Log::Warning("careful");
  Log::Error("broken");
  // Guard catches the exception and logs it, and it arrives with its own type, Exception, not as
  // an ordinary Error.
  Guard("test", nullptr, [] { throw std::runtime_error("boom"); });
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[0].type, LogType::Log);
  EXPECT_EQ(got[1].type, LogType::Warning);
  EXPECT_EQ(got[2].type, LogType::Error);
  EXPECT_EQ(got[3].type, LogType::Exception);
  EXPECT_NE(got[3].message.find("boom"), std::string::npos);
  // The number behind the type is fixed as well, so reordering the enum would fail here.
  EXPECT_EQ(static_cast<int>(LogType::Exception), 4);

  // The worker is joined first, so its line has certainly been logged. It still waits in a queue,
  // and the next step delivers it on the main thread.
  std::thread([] { Log::Warning("from a worker"); }).join();
  EXPECT_EQ(got.size(), 4u);
  h.Step();
  ASSERT_EQ(got.size(), 5u);
  EXPECT_EQ(got[4].message, "from a worker");
  EXPECT_EQ(got[4].thread, std::this_thread::get_id());

  // A callback that logs does not feed itself (nor the other callbacks) without end.
  int loud = LogMessages::Subscribe([](const std::string&, const std::string&, LogType) { Log::Debug("echo"); });
  size_t n = got.size();
  Log::Debug("once");
  ASSERT_EQ(got.size(), n + 1);
  EXPECT_EQ(got.back().message, "once");
  n = got.size();
  LogMessages::Unsubscribe(loud);
  LogMessages::Unsubscribe(id);
  Log::Debug("after");
  EXPECT_EQ(got.size(), n);
  EXPECT_EQ(LogMessages::subscriberCount(), 0u);
}

TEST(ImmediateGui, DrawersRunEachFrameHeadlessAndWindowsKeepTheirRectangle) {
  Harness h;
  int frames = 0;
  Rect last{};
  // The drawer holds this by reference, so changing it later moves the window from the next frame
  // on.
  Rect asked{20, 20, 300, 400};
  // Both start as true, so finding them false afterwards shows that the widgets ran and returned
  // false.
  bool clicked = true, toggled = true;
  Vec2 scroll{0, 0};
  int id = ImmediateGui::AddDrawer([&] {
    ++frames;
    last = ImmediateGui::Window(666, asked, "Norrow-控制台", [&] {
      scroll = ImmediateGui::ScrollView(scroll, 30, [&] {
        for (int i = 0; i < 50; ++i) ImmediateGui::Label("line " + std::to_string(i), {1, 0, 0, 1});
      });
      clicked = ImmediateGui::Button("清空", "清空控制台内容");
      ImmediateGui::SameLine();
      toggled = ImmediateGui::Toggle(false, "合并信息", "隐藏重复信息");
    });
  });
  h.Step(1.0f / 60, 3);
  EXPECT_EQ(frames, 3);
  EXPECT_EQ(last, asked);
  EXPECT_FALSE(clicked);  // nobody clicks headless
  EXPECT_FALSE(toggled);
  asked = {40, 50, 200, 300};  // the caller moves it: applied
  h.Step();
  h.Step();
  EXPECT_EQ(last, asked);
  // A drawer that throws is logged and the frame still completes.
  LogCapture log;
  // The exception leaves from inside the window's body, so the GUI has to close the window itself
  // before the next drawing.
  int bad = ImmediateGui::AddDrawer([] {
    ImmediateGui::Window(7, {0, 0, 100, 100}, "bad", [] { throw std::runtime_error("gui failed"); });
  });
  h.Step();
  EXPECT_TRUE(log.Contains("gui failed", LogLevel::Error));
  // Three, two and one steps make six frames. The count stays at six once the drawer is removed.
  EXPECT_EQ(frames, 6);
  ImmediateGui::RemoveDrawer(bad);
  ImmediateGui::RemoveDrawer(id);
  h.Step();
  EXPECT_EQ(frames, 6);
  EXPECT_EQ(ImmediateGui::drawerCount(), 0u);
}
