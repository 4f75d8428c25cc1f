/*
 * Drives PlatformAddin, the persistent scene object that turns frames into timers, online and game
 * ticks, cloud saves and web requests. PlatformWorld supplies the engine world, the fake platform
 * and a list of recorded calls; tests step by chosen frame times and count what was recorded, so
 * the frame lengths are part of the expected result. The web tests add a loopback server and check
 * what reaches the callback on success and on failure. Answers arrive from the frame loop, so
 * those tests step until the callback has run or no request is in flight.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/core/PlatformWorld.h"
#include "core/CoreHooks.h"
#include "core/PlatformAddin.h"
#include "core/PlatformMgr.h"
#include "engine/scene/GameObject.h"
#include "engine/net/HttpClient.h"
#include "engine/time/Time.h"
#include "support/Harness.h"
#include "support/LoopbackServer.h"
#include "engine/platform/Files.h"

namespace {

using testing_support::Harness;
using testing_support::LoopbackServer;

// The object must be persistent, since a scene load would otherwise destroy it together with its
// timers and pending requests.
TEST_F(PlatformWorld, WakingSetsTheFacadeAndSurvivesSceneLoads) {
  EXPECT_EQ(PlatformAddin::Instance(), addin);
  EXPECT_EQ(mgr().GetAddin(), addin);
  EXPECT_TRUE(addin->gameObject()->IsPersistent());
  EXPECT_GE(fake().updates, 1);  // the platform layer's frame tick
}

TEST_F(PlatformWorld, SecondCopyDestroysItself) {
  engine::GameObject* copy = engine::GameObject::Create("PlatformAddin");
  copy->AddComponent<PlatformAddin>();
  // The Ref turns false once its object is destroyed, so it can be asked after the step, when the
  // raw pointer may no longer be used.
  engine::Ref<engine::GameObject> copyRef(copy);
  h.Step(0.02f);
  EXPECT_FALSE(copyRef);
  EXPECT_EQ(PlatformAddin::Instance(), addin);
  EXPECT_EQ(mgr().GetAddin(), addin);
}

TEST_F(PlatformWorld, OnlineTicksStartWithTheFirstTimerAndCountOnePerLongFrame) {
  h.Step(1.5f);
  EXPECT_EQ(Count("online"), 0u);  // not armed yet
  mgr().RunTimeCall(1000, [] {});
  h.Step(0.02f);  // the collector ran before the arming: first tick now
  EXPECT_EQ(Count("online"), 1u);
  addin->GameEnterOk();
  calls.clear();
  // One long frame gives one tick, and the counter restarts at zero. Had the spare 1.5 s been
  // kept, the next frame of 0.5 s would tick as well.
  h.Step(2.5f);
  EXPECT_EQ(Count("online"), 1u);
  EXPECT_EQ(Count("game"), 1u);
  h.Step(0.5f);
  EXPECT_EQ(Count("game"), 1u);  // the excess of the long frame was dropped
  h.Step(0.5f);
  EXPECT_EQ(Count("game"), 2u);
}

// Sixty frames of 1 s give sixty online ticks, and the last of them also refreshes the last online
// time. The two final entries fix the order of these calls. The timer is armed with 100000 s just
// to start the ticks; it doesn't run out here.
TEST_F(PlatformWorld, SixtiethOnlineTickRefreshesTheLastOnlineTimeAfterTheUpdates) {
  mgr().RunTimeCall(100000, [] {});
  for (int i = 0; i < 60; ++i) h.Step(1.0f);
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(Count("online"), 60u);
  EXPECT_EQ(Count("lastOnline"), 1u);
  EXPECT_EQ(calls.back(), "lastOnline");
  EXPECT_EQ(calls[calls.size() - 2], "online");
}

// The 1.5 s before game entry would be enough for a tick, so the zero shows that GameEnterOk opens
// the gate and not the time passed.
TEST_F(PlatformWorld, GameTickOnlyAfterGameEntry) {
  h.Step(1.5f);
  EXPECT_EQ(Count("game"), 0u);
  addin->GameEnterOk();
  h.Step(1.0f);
  EXPECT_EQ(Count("game"), 1u);
}

// There is one timer slot. The first callback would be due at 0.5 s; arming again at 0.25 s moves
// the due time to 0.75 s. At 0.55 s nothing has fired, and at 0.8 s the second callback runs
// alone.
TEST_F(PlatformWorld, ReArmingTheTimerReplacesThePendingCallback) {
  std::vector<int> fired;
  mgr().RunTimeCall(0.5, [&] { fired.push_back(1); });
  h.Step(0.25f);
  mgr().RunTimeCall(0.5, [&] { fired.push_back(2); });
  h.Step(0.3f);
  EXPECT_TRUE(fired.empty());
  h.Step(0.25f);
  EXPECT_EQ(fired, std::vector<int>{2});
  h.Step(1.0f);
  EXPECT_EQ(fired, std::vector<int>{2});  // one-shot
}

// The slot has to be free before the callback runs: clearing it afterwards would wipe out the
// timer just armed. Twenty frames of 0.05 s make 1 s, ample for three rounds of 0.1 s.
TEST_F(PlatformWorld, TimerCallbackMayArmAgain) {
  int fired = 0;
  std::function<void()> again = [&] {
    if (++fired < 3) mgr().RunTimeCall(0.1, again);
  };
  mgr().RunTimeCall(0.1, again);
  for (int i = 0; i < 20; ++i) h.Step(0.05f);
  EXPECT_EQ(fired, 3);
}

// A null callback is accepted: the timer runs out, leaves a line in the log and returns to 0.
TEST_F(PlatformWorld, TimerWithoutCallbackOnlyLogs) {
  mgr().RunTimeCall(0.1, nullptr);
  h.Step(0.2f);
  EXPECT_TRUE(h.log().Contains("without a callback", engine::LogLevel::Debug));
  EXPECT_EQ(addin->_TimeCallTime, 0.0f);
}

// 2950 steps of 0.02 s are 59 s, short of the first save. With 3100 more the total is 121 s, just
// past the second save at 120 s. The margin of a second keeps rounding of the summed floats from
// deciding the result.
TEST_F(PlatformWorld, CloudSaveEverySixtySecondsWithoutSaves) {
  // Frames of exactly one fixed step.
  for (int i = 0; i < 2950; ++i) h.Step(0.02f);
  EXPECT_EQ(fake().cloudSaves, 0);
  for (int i = 0; i < 3100; ++i) h.Step(0.02f);
  EXPECT_EQ(fake().cloudSaves, 2);
}

TEST_F(PlatformWorld, CloudTimerAdvancesByTheFrameTimePerFixedStep) {
  // A 1 s frame runs ten (capped) fixed steps, each adding the whole frame time.
  for (int i = 0; i < 5; ++i) h.Step(1.0f);
  EXPECT_EQ(fake().cloudSaves, 0);
  // Five frames have added 5 * 10 * 1 s = 50 s, so the sixth reaches 60 s and saves.
  h.Step(1.0f);
  EXPECT_EQ(fake().cloudSaves, 1);
  addin->SetSaveServerTime(1000);
  EXPECT_EQ(addin->saveCloudTime, 1000.0f);
  EXPECT_TRUE(h.log().Contains("saveCloudTime:1000", engine::LogLevel::Debug));
}

// The address must resolve to the new scene, where SkippedTo exists, and the old scene's Canvas
// must be gone. The platform object was created in the old scene and still has to be the instance
// afterwards.
TEST(PlatformSceneLoad, SkipSceneLoadsByAddressAndKeepsThePlatformObject) {
  FakePlatformScope platform;
  testing_support::HarnessOptions o;
  o.assetsDir = testing_support::FixturePath("platform");
  Harness h(o);
  ASSERT_TRUE(h.Boot());
  auto* addin = engine::GameObject::Create("PlatformAddin")->AddComponent<PlatformAddin>();
  h.Step();
  addin->SkipScene("Second");
  h.Step(1.0f / 60, 3);
  EXPECT_NE(engine::GameObject::Find("SkippedTo"), nullptr);
  EXPECT_EQ(engine::GameObject::Find("Canvas"), nullptr);
  EXPECT_EQ(PlatformAddin::Instance(), addin);
}

// --- Web requests ---

class PlatformWeb : public PlatformWorld {
 protected:
  // The routes cover the kinds of answer that the requests must tell apart: a normal body, an
  // error status with HTML, an empty success, a reply held back past the timeout and one that is
  // just late.
  PlatformWeb() {
    auto& s = server.server();
    s.Get("/login", [](const httplib::Request& q, httplib::Response& r) {
      r.set_content("{\"code\":200,\"q\":\"" + q.get_param_value("id") + "\"}", "application/json");
    });
    s.Get("/gone", [](const httplib::Request&, httplib::Response& r) {
      r.status = 500;
      r.set_content("<html>server error</html>", "text/html");
    });
    s.Get("/blank", [](const httplib::Request&, httplib::Response& r) { r.status = 200; });
    s.Get("/stall", [this](const httplib::Request&, httplib::Response& r) {
      server.WaitOrRelease(10000);
      r.set_content("late", "text/plain");
    });
    s.Get("/slow", [this](const httplib::Request&, httplib::Response& r) {
      server.WaitOrRelease(300);
      r.set_content("slow", "text/plain");
    });
    // Returns the content type, the raw body and the decoded form fields, parted by bars, so one
    // comparison covers both the bytes sent and how a server reads them.
    s.Post("/echo", [](const httplib::Request& q, httplib::Response& r) {
      std::string fields;
      for (auto& [k, v] : q.params) fields += k + "=" + v + ";";
      r.set_content(q.get_header_value("Content-Type") + "|" + q.body + "|" + fields, "text/plain");
    });
    s.Get("/pic.png", [](const httplib::Request&, httplib::Response& r) {
      r.set_content(*engine::ReadFile(testing_support::FixturePath("platform/AddressResources/Texture/Icon/10001.png"), engine::FileKind::Asset),
                    "image/png");
    });
    s.Get("/notapicture.png", [](const httplib::Request&, httplib::Response& r) { r.set_content("<html>", "text/html"); });
    server.Start();
  }
  std::string Url(const std::string& p) { return server.Url(p); }
  LoopbackServer server;
};

// An empty body with status 200 is passed on as empty text. An error status, a refused connection
// and a timeout turn into "{}", so a caller that parses JSON still gets valid input, and the HTML
// of the 500 page doesn't reach it.
TEST_F(PlatformWeb, TextRequestsAnswerTheBodyOrEmptyJsonOnFailure) {
  // Shortens the timeout to 0.3 s, so that /stall fails quickly.
  h.runtime().settings().MergeJson({{"http", {{"timeoutSeconds", 0.3}}}});
  std::string refused = "http://127.0.0.1:" + std::to_string(LoopbackServer::UnusedPort()) + "/x";
  struct Case {
    std::string url, expected;
  } cases[] = {
      {Url("/login?id=7"), "{\"code\":200,\"q\":\"7\"}"},
      {Url("/blank"), ""},
      {Url("/gone"), "{}"},
      {Url("/nowhere"), "{}"},
      {refused, "{}"},
      {Url("/stall"), "{}"},
  };
  for (auto& c : cases) {
    // The optional keeps "no answer yet" apart from the empty text that /blank delivers.
    std::optional<std::string> got;
    addin->WebRequestGetLogin(c.url, [&](const std::string& t) { got = t; });
    EXPECT_FALSE(got) << c.url;  // never inside the call
    ASSERT_TRUE(h.StepUntil([&] { return got.has_value(); })) << c.url;
    EXPECT_EQ(*got, c.expected) << c.url;
  }
}

TEST_F(PlatformWeb, JsonPostsCarryTheirContentType) {
  using Op = void (PlatformAddin::*)(const std::string&, const std::string&, const PlatformAddin::TextCall&);
  // The three requests share a signature, so one loop covers them. Nothing follows the last bar
  // because a JSON body isn't read as form fields, and the non-ASCII letter shows that UTF-8 text
  // goes through unchanged.
  for (Op op : {&PlatformAddin::WebRequestAdRecord, &PlatformAddin::RunPostJsonToHttp, &PlatformAddin::WebRequestData}) {
    std::optional<std::string> got;
    (addin->*op)(Url("/echo"), "{\"openid\":\"甲\"}", [&](const std::string& t) { got = t; });
    ASSERT_TRUE(h.StepUntil([&] { return got.has_value(); }));
    EXPECT_EQ(*got, "application/json|{\"openid\":\"甲\"}|");
  }
}

// A space is sent as + and & as %26; a bare & would split the note into two fields. The fields
// keep the order in which they were added.
TEST_F(PlatformWeb, FormPostIsUrlEncoded) {
  WWWForm form;
  form.AddField("event", "_qz_app_open");
  form.AddField("note", "a b&c");
  std::optional<std::string> got;
  addin->RunPostWWWFormToHttp(Url("/echo"), form, [&](const std::string& t) { got = t; });
  ASSERT_TRUE(h.StepUntil([&] { return got.has_value(); }));
  EXPECT_EQ(*got, "application/x-www-form-urlencoded|event=_qz_app_open&note=a+b%26c|event=_qz_app_open;note=a b&c;");
}

// The slow request is sent first but answered last, so requests run side by side and a hanging one
// doesn't hold up the others.
TEST_F(PlatformWeb, AnswersInCompletionOrder) {
  std::vector<std::string> order;
  addin->WebRequestGetLogin(Url("/slow"), [&](const std::string& t) { order.push_back(t); });
  addin->WebRequestGetLogin(Url("/login?id=1"), [&](const std::string&) { order.push_back("fast"); });
  ASSERT_TRUE(h.StepUntil([&] { return order.size() == 2; }));
  EXPECT_EQ(order, (std::vector<std::string>{"fast", "slow"}));
}

TEST_F(PlatformWeb, LoginWithoutCallbackSendsNothing) {
  addin->WebRequestGetLogin(Url("/login"), nullptr);
  EXPECT_TRUE(h.log().Contains("WebRequestGetLogin without a callback", engine::LogLevel::Debug));
  // Requests without a callback for the others are sent, their answers skipped.
  addin->RunPostJsonToHttp(Url("/echo"), "{}", nullptr);
  // With no callback to wait for, an empty in-flight count is the sign that the request has ended.
  EXPECT_TRUE(h.StepUntil([] { return engine::HttpClient::Shared().inFlight() == 0; }));
}

// Unlike the text requests, a failed picture request stays silent: neither the missing address nor
// a body that isn't a picture calls back. The closing steps let a late answer show up in the
// count.
TEST_F(PlatformWeb, ImageRequestAnswersOnlyOnSuccess) {
  std::shared_ptr<engine::Texture2D> pic;
  int answers = 0;
  addin->WebRequestTexture(Url("/pic.png"), [&](std::shared_ptr<engine::Texture2D> t) {
    pic = t;
    ++answers;
  });
  ASSERT_TRUE(h.StepUntil([&] { return answers == 1; }));
  ASSERT_TRUE(pic);
  EXPECT_EQ(pic->width, 4);
  EXPECT_EQ(pic->height, 2);
  addin->WebRequestTexture(Url("/nowhere.png"), [&](auto) { ++answers; });
  addin->WebRequestTexture(Url("/notapicture.png"), [&](auto) { ++answers; });
  EXPECT_TRUE(h.StepUntil([] { return engine::HttpClient::Shared().inFlight() == 0; }));
  h.Step(0.02f, 3);
  EXPECT_EQ(answers, 1);
}

// The object is destroyed while its request is under way. The test waits until the request has
// ended and steps on, so an answer delivered to the dead object's callback would be noticed.
TEST_F(PlatformWeb, NoAnswerOnceTheSceneObjectIsGone) {
  bool called = false;
  addin->WebRequestGetLogin(Url("/slow"), [&](const std::string&) { called = true; });
  engine::GameObject::Destroy(addin->gameObject());
  h.Step(0.02f);
  EXPECT_TRUE(h.StepUntil([] { return engine::HttpClient::Shared().inFlight() == 0; }));
  h.Step(0.02f, 3);
  EXPECT_FALSE(called);
}

}  // namespace
