/*
 * Checks the countdown label: ResetInit sets the length, whether it runs at once and the finish
 * callback, each frame takes off the elapsed time and shows the rest, and the callback runs once
 * at zero. BoxWorld builds a started box with its text element and installs the format that the
 * label looks up under "dao_ji_shi_desc". That lookup is a static hook, so it has to be reset
 * after use or the format would reach other tests.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/CoreHooks.h"
#include "core/CountingTimeBox.h"
#include "engine/assets/Instantiate.h"
#include "engine/platform/Log.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace {

// A box with its text element, started, and the text lookup the text tables would install.
struct BoxWorld {
  engine::World world;
  engine::CurrentScope<engine::World> current{world};
  CountingTimeBox* box = nullptr;
  engine::Text* text = nullptr;

  explicit BoxWorld(std::string format = "{0}") {
    // The hook is called after the constructor has returned, so it holds its own copy of the
    // format. Other keys come back unchanged.
    CoreHooks::GetLang1.Install([format](const std::string& key) { return key == "dao_ji_shi_desc" ? format : key; });
    auto* obj = engine::GameObject::Create("Box");
    box = obj->AddComponent<CountingTimeBox>();
    text = engine::GameObject::Create("Txt", obj)->AddComponent<engine::Text>();
    box->txtTime = text;
    // A frame of zero length lets the box start without using up any time.
    world.Tick(0);
  }
  ~BoxWorld() { CoreHooks::GetLang1.Reset(); }
};

TEST(CountingTimeBox, CountsDownInTenthsAndCallsBackOnce) {
  BoxWorld w;
  int calls = 0;
  w.box->ResetInit(3, true, [&] { ++calls; });
  EXPECT_EQ(w.text->text(), "3.0");
  std::vector<std::string> shown;
  for (int i = 0; i < 3; ++i) {
    w.world.Tick(0.1f);
    shown.push_back(w.text->text());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"2.9", "2.8", "2.7"}));
  int frames = 3;
  // The limit of 100 frames ends the loop if the callback never comes.
  while (calls == 0 && frames < 100) {
    w.world.Tick(0.1f);
    ++frames;
  }
  EXPECT_EQ(calls, 1);
  // 0.1 has no exact float value, so thirty subtractions from 3 can reach zero a frame early or
  // late.
  EXPECT_NEAR(frames, 30, 1);
  EXPECT_EQ(w.text->text(), "0.0");
  EXPECT_TRUE(w.box->isStart);  // fired: still running, at zero

  for (int i = 0; i < 10; ++i) w.world.Tick(0.1f);
  // Starting again at zero must not call back a second time.
  w.box->StartTime();
  for (int i = 0; i < 10; ++i) w.world.Tick(0.1f);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(w.text->text(), "0.0");
}

TEST(CountingTimeBox, AResetWithoutStartShowsTheFullTimeAndWaits) {
  BoxWorld w;
  int calls = 0;
  w.box->ResetInit(1, false, [&] { ++calls; });
  // 20 frames of 0.125 s are 2.5 s, well past the length of 1 s, so a box that counted without
  // being started would show it.
  for (int i = 0; i < 20; ++i) w.world.Tick(0.125f);
  EXPECT_EQ(w.text->text(), "1.0");
  EXPECT_EQ(calls, 0);
  w.box->StartTime();
  // Exactly 8 x 0.125 = 1 s: the time spent waiting was not taken off.
  for (int i = 0; i < 8; ++i) w.world.Tick(0.125f);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(w.text->text(), "0.0");
}

TEST(CountingTimeBox, StopForgetsTheCallbackAndKeepsTheLastText) {
  BoxWorld w;
  int calls = 0;
  w.box->ResetInit(0.5f, true, [&] { ++calls; });
  w.world.Tick(0.125f);
  // The 0.375 s that are left show as 0.4, rounded to one decimal.
  EXPECT_EQ(w.text->text(), "0.4");  // 0.375
  w.box->Stop();
  // With the callback forgotten and the time at 0, starting again neither calls back nor touches
  // the text.
  w.box->StartTime();
  for (int i = 0; i < 20; ++i) w.world.Tick(0.125f);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(w.text->text(), "0.4");
  EXPECT_EQ(w.box->timer, 0);
}

TEST(CountingTimeBox, FollowsTheClockItIsSetTo) {
  struct Case {
    bool unscaled;
    float timeScale;
    const char* shownAfterOneSecond;
  } cases[] = {
      {true, 0, "1.0"},   // counts real time while the game is frozen
      {false, 0, "2.0"},  // scaled time stands still
      {false, 0.5f, "1.5"},
      {true, 0.5f, "1.0"},
  };
  for (auto& c : cases) {
    BoxWorld w;
    w.box->isUnscaledTime = c.unscaled;
    engine::Time::SetTimeScale(c.timeScale);
    w.box->ResetInit(2, true, [] {});
    // 8 frames of 0.125 s are one real second. At a scale of 0.5 the scaled clock moves 0.5 s, so
    // 2 becomes 1.5, while the unscaled clock reaches 1.0.
    for (int i = 0; i < 8; ++i) w.world.Tick(0.125f);
    EXPECT_EQ(w.text->text(), c.shownAfterOneSecond) << "unscaled " << c.unscaled << " scale " << c.timeScale;
  }
}

TEST(CountingTimeBox, AFailingCallbackStillShowsZeroAndRunsOnce) {
  engine::LogCapture log;
  BoxWorld w;
  int calls = 0;
  // The length is a single frame, so the callback throws in the first pass. The other three would
  // show a repeat, and the text must reach zero in spite of the exception.
  w.box->ResetInit(0.125f, true, [&] {
    ++calls;
    throw std::runtime_error("panel gone");
  });
  for (int i = 0; i < 4; ++i) w.world.Tick(0.125f);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(w.text->text(), "0.0");
  EXPECT_TRUE(log.Contains("CountingTimeBox: the finish callback failed: panel gone", engine::LogLevel::Error));
}

// Rounding can carry over or vanish: 59.96 shows as 60.0 and 0.04 as 0.0. Every {0} in the format
// is replaced, and a format without one is shown as it stands.
TEST(CountingTimeBox, TextIsTheCountdownFormatWithOneDecimal) {
  struct Case {
    const char* format;  // text of "dao_ji_shi_desc"; null: no text tables installed
    float seconds;
    const char* shown;
  } cases[] = {
      {"{0}", 12.5f, "12.5"},
      {"{0}", 0, "0.0"},
      {"{0}", 3, "3.0"},
      {"{0}", 59.96f, "60.0"},
      {"{0}", 0.04f, "0.0"},
      {"{0}", 125.31f, "125.3"},
      {"剩余时间：{0}秒", 9.87f, "剩余时间：9.9秒"},
      {"{0}/{0}", 1.5f, "1.5/1.5"},
      {"倒计时", 4, "倒计时"},
      {nullptr, 4, "dao_ji_shi_desc"},  // a missing text shows its key
  };
  for (auto& c : cases) {
    if (c.format) {
      std::string f = c.format;
      CoreHooks::GetLang1.Install([f](const std::string&) { return f; });
    } else {
      // Brings back the default lookup, which returns the key itself.
      CoreHooks::GetLang1.Reset();
    }
    EXPECT_EQ(CountingTimeBox::FormatTime(c.seconds), c.shown) << (c.format ? c.format : "(key)") << " " << c.seconds;
  }
  CoreHooks::GetLang1.Reset();
}

TEST(CountingTimeBox, IsBuiltFromTemplateData) {
  engine::World world;
  engine::CurrentScope<engine::World> current{world};
  // The reference in "txtTime" names the child object, and building has to turn it into that
  // child's Text component.
  auto node = nlohmann::json::parse(R"({
    "name": "BossTime",
    "components": [{"type": "CountingTimeBox", "fields": {"isUnscaledTime": false, "txtTime": {"ref": "Txt"}}}],
    "children": [{"name": "Txt", "components": [{"type": "Text"}]}]
  })");
  std::vector<std::string> errors;
  engine::InstantiateOptions opt;
  opt.errors = &errors;
  engine::GameObject* obj = engine::Instantiate(node, nullptr, opt);
  ASSERT_NE(obj, nullptr);
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
  auto* box = obj->GetComponent<CountingTimeBox>();
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(box->isUnscaledTime);
  EXPECT_EQ(box->txtTime.get(), obj->FindChild("Txt")->GetComponent<engine::Text>());
}

}  // namespace
