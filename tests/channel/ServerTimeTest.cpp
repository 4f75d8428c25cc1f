// The channel layer's server clock and frame timers, against the stand-in back ends in
// process: the request, the clock, the daily check, the callback and the retry.
#include <gtest/gtest.h>

#include <algorithm>

#include "StandInBackEnd.h"
#include "channel/ChannelLayer.h"
#include "channel/ChannelTable.h"
#include "channel/Chuanshanjia.h"
#include "core/PlatformAddin.h"
#include "core/PlatformMgr.h"
#include "core/TimeTool.h"
#include "data/DataAutomation.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Device.h"
#include "engine/platform/Settings.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "support/Harness.h"
#include "support/data/DataFixture.h"
#include "support/data/RecordingModules.h"

namespace {

using corvane::Chuanshanjia;
// In seconds since 1970: midnight UTC of that day is 1735689600, and China runs 8 hours ahead, so
// 1735689600 - 28800 = 1735660800.
constexpr int64_t kServerTime = 1735660800;  // 2025-01-01 00:00 in China

// With a fixed clock the answer carries exactly kServerTime however long the request takes, so the
// tests can compare bi_time for equality.
backend::Config FixedClock() {
  backend::Config c;
  c.clockMode = backend::Config::Fixed;
  c.clockValue = kServerTime;
  return c;
}

// A channel layer that notes each timer action it runs (and still runs it).
class RecordingLayer : public Chuanshanjia {
 public:
  using Chuanshanjia::Chuanshanjia;
  // Holds the timer names in the order the actions ran. The spelling has to match the names in
  // Chuanshanjia::kTimers, because one test compares the two lists directly.
  std::vector<std::string> fired;
  // This override and the next four only note the name, so the base action does not run in these
  // tests. The clock and the time request below also call the base, because the tests read the
  // results in bi_time, delayHttpLoadBiTime and the server's request list.
  void CheckUpdateAPK() override { fired.push_back("delayCheckUpdateAPK"); }
  void WebRequestGetLoginDYGAME() override { fired.push_back("delayHttpLogin"); }
  void OnLoginEventTimer() override { fired.push_back("fDelayLoginEvent"); }
  void StartCheckAPKConfig() override { fired.push_back("StartCheck"); }
  void GetRankByOstrel() override { fired.push_back("delayHttpLoadWorldRank"); }
  void AddClockSecond() override {
    fired.push_back("clock");
    Chuanshanjia::AddClockSecond();
  }
  void OnBiTimeTimer() override {
    fired.push_back("delayHttpLoadBiTime");
    Chuanshanjia::OnBiTimeTimer();
  }
  size_t Count(const std::string& what) const { return std::count(fired.begin(), fired.end(), what); }
};

// Joins a layer under test to an in-process server with a fixed clock. Tests drive time by hand:
// Frame() moves the engine and the layer together, while Settle() moves only the engine, so the
// layer's countdowns stand still while answers arrive. That is why a test can expect a freshly
// armed retry to read exactly 1 after Settle().
class ServerTime : public testing_support::DataFixture {
 protected:
  ServerTime() {
    // Short enough that a delayed or trickling answer runs into it.
    engine::Settings::Current().MergeJson({{"http", {{"timeoutSeconds", 1}}}});
    // The server has to be running before BaseUrl() is read for the layer below.
    EXPECT_TRUE(server.Start(0, nullptr));
    engine::GameObject::Create("PlatformAddin")->AddComponent<PlatformAddin>();
    // The test clock takes milliseconds, while bi_time and kDeviceTime count seconds.
    engine::Device::SetTestClock({engine::Device::TestClock::Fixed, kDeviceTime * 1000});
    layer = NewLayer(corvane::ChannelWeb(server.BaseUrl(), server.BaseUrl()));
  }
  ~ServerTime() override {
    // The journal pointer is global and may point at this fixture's member, so it is cleared here,
    // before the members are destroyed.
    testing_support::ModuleJournal() = nullptr;
    // The time scale is global too. Tests leave it at 0 or 2 when they end early or finish a loop,
    // and the next test expects 1.
    engine::Time::SetTimeScale(1);
    engine::Device::ClearTestClock();
  }

  std::unique_ptr<RecordingLayer> NewLayer(corvane::ChannelWeb web) {
    return std::make_unique<RecordingLayer>(corvane::ChannelTable::FromSettings(engine::Settings::Current()), h.dataDir(),
                                            std::move(web));
  }
  // One frame of `dt`, with the layer's tick in it.
  void Frame(float dt = 1.0f / 60) {
    // The engine steps first, so that the layer's Update works with the length of this frame.
    h.Step(dt);
    layer->Update();
  }
  // Frames until every answer has run.
  bool Settle() {
    // One more step follows once nothing is in flight, for answers that are complete but not yet
    // handed over. The comma expression makes the result true; if requests are still open at the
    // limit of 5, the result is false and the extra step is skipped.
    return h.StepUntil([] { return engine::HttpClient::Shared().inFlight() == 0; }, 5) && (h.Step(), true);
  }
  // Counts the publisher's time path only; requests to /wechat/newgettime are not included.
  size_t TimeRequests() const {
    size_t n = 0;
    for (auto& r : server.Requests())
      if (r.path == "/api/v1/dygame/configV3") ++n;
    return n;
  }
  // Stays at 0 unless BuildRegistry() has pointed the global journal at this fixture, so a test
  // that expects 0 has to build the registry first to mean anything.
  size_t DailyChecks() const {
    return std::count(journal.begin(), journal.end(), std::string("LoginTime.CheckNextDay"));
  }
  // The recording modules are installed before Build(), which creates the registry from them. The
  // journal is emptied last, so that entries written while building do not count as daily checks.
  void BuildRegistry() {
    PlayerData::UseModules(testing_support::RecordingModules());
    testing_support::ModuleJournal() = &journal;
    Build();
    journal.clear();
  }

  // More than 400 days before kServerTime, so a test can tell from bi_time alone whether the clock
  // came from the device or from an answer.
  static constexpr int64_t kDeviceTime = 1700000000;
  testing_support::Harness h;
  backend::StandInBackEnd server{FixedClock()};
  // Declared after the server and the harness, and so destroyed before them.
  std::unique_ptr<RecordingLayer> layer;
  std::vector<std::string> journal;
};

TEST_F(ServerTime, InitStartsTheClockAtTheDeviceTimeAndAsksTheServer50msLater) {
  layer->Init();
  EXPECT_EQ(layer->bi_time, kDeviceTime);
  EXPECT_EQ(layer->playTime, kDeviceTime);
  EXPECT_FLOAT_EQ(layer->delayHttpLoadBiTime, 0.05f);
  EXPECT_FLOAT_EQ(layer->fDelayLoginEvent, 0.1f);
  // Nothing else is armed before its service exists.
  for (const auto& t : Chuanshanjia::kTimers) {
    // Entries without a countdown are skipped: the clock has none, as it counts up in timeAddStep
    // instead.
    if (t.countdown && std::string(t.name) != "delayHttpLoadBiTime" && std::string(t.name) != "fDelayLoginEvent") {
      EXPECT_EQ(layer.get()->*t.countdown, 0) << t.name;
    }
  }
  // 0.04 s leaves 0.01 s of the 0.05 s delay, and the next 0.02 s runs past it.
  Frame(0.04f);
  EXPECT_EQ(layer->Count("delayHttpLoadBiTime"), 0u);
  Frame(0.02f);
  EXPECT_EQ(layer->Count("delayHttpLoadBiTime"), 1u);
  ASSERT_TRUE(Settle());
  ASSERT_EQ(TimeRequests(), 1u);
  // The login event posts in the same frames, so the time request need not be the last one.
  const auto requests = server.Requests();
  const auto it = std::find_if(requests.begin(), requests.end(),
                               [](const auto& q) { return q.path == "/api/v1/dygame/configV3"; });
  ASSERT_NE(it, requests.end());
  const auto& r = *it;
  EXPECT_EQ(r.method, "GET");
  EXPECT_EQ(r.query, "appkey=" + layer->AppKey + "&version=1.0.0");
  // The frames so far add up to far less than a second, so this value can only come from the
  // answer.
  EXPECT_EQ(layer->bi_time, kServerTime);
}

TEST_F(ServerTime, AllSevenTimersFireInTheirOrderWithinOneFrame) {
  for (const auto& t : Chuanshanjia::kTimers)
    if (t.countdown) layer.get()->*t.countdown = 0.01f;
  // The clock acts once a full second has gathered: 0.99 + 0.02 = 1.01, so it falls due in the
  // same frame as the 0.01 s countdowns.
  layer->timeAddStep = 0.99f;
  Frame(0.02f);
  std::vector<std::string> order;
  for (const auto& t : Chuanshanjia::kTimers) order.push_back(t.name);
  EXPECT_EQ(layer->fired, order);
  // The comparison above would still hold if the table were reordered; this written-out list pins
  // the order itself.
  EXPECT_EQ(order, (std::vector<std::string>{"delayCheckUpdateAPK", "delayHttpLogin", "fDelayLoginEvent", "StartCheck",
                                             "delayHttpLoadWorldRank", "clock", "delayHttpLoadBiTime"}));
  // Each fires once: it is at 0 afterwards (the time request re-arms only on failure).
  Frame(0.02f);
  // The clock stays quiet as well: about 0.01 s was left over, and 0.02 s more is far from a
  // second.
  EXPECT_EQ(layer->fired.size(), order.size());
}

TEST_F(ServerTime, ScaledTimersFollowTheTimeScaleAndTheClockAndTheFetchDoNot) {
  struct Case {
    float scale;
    bool scaledFired;
  } cases[] = {{0, false}, {1, false}, {2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    // A fresh layer for each scale, without a back end, so no answer can move bi_time while the
    // seconds are counted.
    layer = NewLayer(corvane::ChannelWeb());
    engine::Time::SetTimeScale(c.scale);
    for (const auto& t : Chuanshanjia::kTimers)
      if (t.countdown) layer.get()->*t.countdown = 1.0f;
    // Overrides the 1 s just set, so that the fetch falls due between the two checks, after 0.5 s.
    layer->delayHttpLoadBiTime = 0.5f;
    const int64_t start = layer->bi_time;
    // 0.4 s of unscaled time: nothing scaled has run out, not even twice as fast.
    for (int i = 0; i < 4; ++i) Frame(0.1f);
    // At scale 2, 0.4 s counts as 0.8 s, still short of the 1 s countdown; after 0.6 s it is 1.2
    // s.
    EXPECT_EQ(layer->Count("StartCheck"), 0u);
    // 0.6 s: twice as fast has passed 1 s; the time fetch (0.5 s, unscaled) has fired.
    for (int i = 0; i < 2; ++i) Frame(0.1f);
    for (const char* scaled : {"delayCheckUpdateAPK", "delayHttpLogin", "fDelayLoginEvent", "StartCheck", "delayHttpLoadWorldRank"})
      EXPECT_EQ(layer->Count(scaled), c.scaledFired ? 1u : 0u) << scaled;
    if (c.scale == 0) {
      // At scale 0 the countdown must not have lost anything, which the missing action alone would
      // not show.
      EXPECT_FLOAT_EQ(layer->StartCheck, 1.0f);
    }
    EXPECT_EQ(layer->Count("delayHttpLoadBiTime"), 1u);
    EXPECT_EQ(layer->bi_time, start);  // no whole second yet
    // 0.6 + 0.45 = 1.05 s of unscaled time, so the clock adds its first second at every scale, 0
    // included.
    Frame(0.45f);
    EXPECT_EQ(layer->bi_time, start + 1);
  }
}

TEST_F(ServerTime, ALongFrameAddsOneSecondAndTheClockCatchesUpASecondAFrame) {
  layer->bi_time = 100;
  // One second is taken per frame and the rest is kept: 3.0 leaves 2.0, then 2.001 leaves 1.001,
  // then 1.002 leaves 0.002, and the fourth frame has too little to add another.
  Frame(3.0f);
  EXPECT_EQ(layer->bi_time, 101);
  Frame(0.001f);
  EXPECT_EQ(layer->bi_time, 102);
  Frame(0.001f);
  EXPECT_EQ(layer->bi_time, 103);
  Frame(0.001f);
  EXPECT_EQ(layer->bi_time, 103);
}

TEST_F(ServerTime, AnAnswerSetsTheClockRunsTheDailyCheckOnceThenCallsBack) {
  BuildRegistry();
  std::vector<std::string> order;
  // The callback writes down what it can see at that moment, so the one string proves that both
  // the clock and the daily check came before it.
  layer->GetBiTime([&] {
    order.push_back("callback bi_time " + std::to_string(layer->bi_time) + " checks " + std::to_string(DailyChecks()));
  });
  ASSERT_TRUE(Settle());
  EXPECT_EQ(order, std::vector<std::string>{"callback bi_time 1735660800 checks 1"});
  // Counted again after the callback, to show that no second check followed it.
  EXPECT_EQ(DailyChecks(), 1u);
  EXPECT_TRUE(log.Contains("GetBiTimeOstrel bi_time:1735660800"));
  // A good answer leaves the retry timer unarmed.
  EXPECT_EQ(layer->delayHttpLoadBiTime, 0);
}

TEST_F(ServerTime, NoNextDayNeverRunsTheDailyCheck) {
  // The recording registry is in place, so the 0 below means that the check was left out and not
  // that nobody was listening.
  BuildRegistry();
  bool called = false;
  layer->GetBiTimeNoNextDay([&] { called = true; });
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(called);
  EXPECT_EQ(layer->bi_time, kServerTime);
  EXPECT_EQ(DailyChecks(), 0u);
}

TEST_F(ServerTime, AnAnswerBeforeTheRegistryExistsSetsTheClockWithoutACheck) {
  ASSERT_FALSE(PlayerData::HasInstance());
  bool called = false;
  layer->GetBiTime([&] { called = true; });
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(called);
  EXPECT_EQ(layer->bi_time, kServerTime);
  // Handling the answer must not create the registry as a side effect.
  EXPECT_FALSE(PlayerData::HasInstance());
}

// Every failure: no callback, no daily check, the clock counts on from the device time and
// the time is asked again once per unscaled second, also while the time scale is 0.
TEST_F(ServerTime, FailedAnswersRetryEverySecondWithoutCallback) {
  struct Case {
    const char* what;
    // Written as kind, status, body and milliseconds. Several bodies carry the valid time
    // 1735660800 next to one defect, so a reader that overlooked the defect would move bi_time to
    // the server's time and break the upper bound below.
    backend::Fault fault;
  } cases[] = {
      {"{}", {backend::Fault::Body, 200, "{}", 0}},
      {"code 500", {backend::Fault::Body, 200, R"({"code":500,"data":{"time":1735660800}})", 0}},
      {"error status", {backend::Fault::Status, 500, R"({"code":200,"data":{"time":1735660800}})", 0}},
      {"no data", {backend::Fault::Body, 200, R"({"code":200})", 0}},
      {"data not an object", {backend::Fault::Body, 200, R"({"code":200,"data":[1735660800]})", 0}},
      {"time 0", {backend::Fault::Body, 200, R"({"code":200,"data":{"time":0}})", 0}},
      {"time below 0", {backend::Fault::Body, 200, R"({"code":200,"data":{"time":-5}})", 0}},
      {"time beyond the dates", {backend::Fault::Body, 200, R"({"code":200,"data":{"time":9223372036854775807}})", 0}},
      {"time as text", {backend::Fault::Body, 200, R"({"code":200,"data":{"time":"1735660800"}})", 0}},
      {"code as text", {backend::Fault::Body, 200, R"({"code":"200","data":{"time":1735660800}})", 0}},
      {"no code", {backend::Fault::Body, 200, R"({"data":{"time":1735660800}})", 0}},
      {"not JSON", {backend::Fault::Body, 200, "<html>busy</html>", 0}},
      {"a JSON array", {backend::Fault::Body, 200, R"([{"code":200}])", 0}},
      {"refused connection", {backend::Fault::Refuse, 0, "", 0}},
      {"a delay past the time-out", {backend::Fault::Delay, 0, "", 1500}},
      {"a slow body past the time-out", {backend::Fault::Slow, 0, "", 200}},
  };
  BuildRegistry();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The request counts below are per case, so those of the previous case are dropped.
    server.ClearRequests();
    server.SetFault("/api/v1/dygame/configV3", c.fault);
    layer = NewLayer(corvane::ChannelWeb(server.BaseUrl(), server.BaseUrl()));
    layer->Init();
    journal.clear();
    // With scaled time standing still, a retry or a clock second can only come from unscaled time.
    engine::Time::SetTimeScale(0);
    bool called = false;
    layer->GetBiTime([&] { called = true; });
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(called);
    // The failed answer set the timer to 1 in place of the 0.05 that Init had armed, since
    // Settle() does not tick the layer.
    EXPECT_FLOAT_EQ(layer->delayHttpLoadBiTime, 1);
    // The first request and the one of Init 0.05 s later; then one a second.
    const size_t first = TimeRequests();
    for (int s = 0; s < 2; ++s) {
      // Ten frames of 0.1 s make one second. The answer is awaited before the next round, because
      // only a failed answer arms the timer again.
      for (int i = 0; i < 10; ++i) Frame(0.1f);
      ASSERT_TRUE(Settle());
    }
    EXPECT_FALSE(called);
    EXPECT_EQ(DailyChecks(), 0u);
    // A range instead of an exact count: ten float steps of 0.1 need not end exactly at 0, so a
    // retry may slip by a frame.
    EXPECT_GE(TimeRequests(), first + 1);
    EXPECT_LE(TimeRequests(), first + 3);
    EXPECT_GE(layer->bi_time, kDeviceTime + 2);
    // Leaves slack for extra seconds but lies far below kServerTime, so an accepted answer would
    // fail here.
    EXPECT_LT(layer->bi_time, kDeviceTime + 30);
    engine::Time::SetTimeScale(1);
  }
}

TEST_F(ServerTime, TheGameClockShowsChinaTimeWhateverTheDeviceZone) {
  for (const char* tz : {"UTC", "Asia/Shanghai", "America/New_York"}) {
    SCOPED_TRACE(tz);
    // Lives for one turn of the loop, so each zone covers only its own checks.
    ZoneScope zone(tz);
    layer->bi_time = kServerTime;
    DateTime t = layer->GetCurNowTime();
    // The same instant is 4 PM on December 31 in UTC and 11 AM in New York, so use of the device
    // zone would show up in the text.
    EXPECT_EQ(TimeTool::TimeToStr(t), "1/1/2025 12:00:00 AM");
    // 8 hours before midnight UTC is midnight on the game clock.
    layer->bi_time = 1735689600 - 8 * 3600;
    EXPECT_EQ(layer->GetCurNowTime().Hour(), 0);
  }
}

TEST_F(ServerTime, TheMiniGameFamilysAnswerWithCode0SetsTheClock) {
  layer->loginData = Chuanshanjia::LoginData{};
  // The user id goes into the request body checked below.
  layer->loginData->user_id = "u42";
  bool called = false;
  layer->GetBiTimeDYGamePostBlackList([&] { called = true; });
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(called);
  EXPECT_EQ(layer->bi_time, kServerTime);
  const auto r = server.Requests().back();
  EXPECT_EQ(r.path, "/wechat/newgettime");
  EXPECT_EQ(r.Header("Content-Type"), "application/json");
  // Compared as text, so the order of the members and the lack of spaces count too.
  EXPECT_EQ(r.body, R"({"app_id":")" + layer->RankAppKey + R"(","user_id":"u42"})");
  // Its failure hands over to the publisher's time request 1 s later.
  server.SetFault("/wechat/newgettime", {backend::Fault::Body, 200, R"({"code":200,"data":{"time":5}})", 0});
  called = false;
  layer->GetBiTimeDYGame([&] { called = true; });
  ASSERT_TRUE(Settle());
  EXPECT_FALSE(called);
  // This is the countdown whose action is the publisher's time request; the test stops at the
  // arming and does not run it.
  EXPECT_FLOAT_EQ(layer->delayHttpLoadBiTime, 1);
}

TEST_F(ServerTime, OverlappingRequestsEachReplaceTheClockWhenTheyArrive) {
  // A null callback has to be accepted by both calls.
  layer->GetBiTime(nullptr);
  layer->GetBiTimeNoNextDay(nullptr);
  ASSERT_TRUE(Settle());
  // A second request is sent even while the first is open; neither is merged or dropped. As the
  // server's clock is fixed, the order of arrival does not change the result.
  EXPECT_EQ(TimeRequests(), 2u);
  EXPECT_EQ(layer->bi_time, kServerTime);
}

TEST_F(ServerTime, WithoutABackEndNothingIsSentAndTheAnswerIsEmptyInALaterFrame) {
  layer = NewLayer(corvane::ChannelWeb("", ""));
  bool called = false;
  layer->GetBiTime([&] { called = true; });
  layer->GetBiTime([&] { called = true; });
  // Still 0 directly after the calls: the failure is not handled inside GetBiTime, so a caller
  // never sees its answer before the call returns.
  EXPECT_EQ(layer->delayHttpLoadBiTime, 0);
  h.Step();
  h.Step();
  EXPECT_FALSE(called);
  EXPECT_FLOAT_EQ(layer->delayHttpLoadBiTime, 1);
  EXPECT_EQ(server.Requests().size(), 0u);
  size_t lines = 0;
  for (const auto& l : log.Lines())
    if (l.text.find("No back end: the game API") != std::string::npos) ++lines;
  // Two requests were made, but the notice appears once. The lines are counted because a plain
  // search would not reveal a repeat.
  EXPECT_EQ(lines, 1u);
}

// The scripted game clock (`player clock`) moves the server clock with it.
TEST(ServerClock, PlayerClockMovesTheServerClock) {
  testing_support::Harness h;
  // Factory and instance are static and may be left from another test. Both are cleared before
  // registration, so that Instance() below builds its platform from the channel layer's factory.
  PlatformMgr::SetPlatformFactory(nullptr);
  PlatformMgr::ResetInstance();
  RegisterChannelLayer();
  // A cast to a reference throws if the platform holds some other layer, so the test cannot go on
  // with the wrong type.
  auto& layer = dynamic_cast<Chuanshanjia&>(*PlatformMgr::Instance()._CurSDKBass);
  // The text names the same instant as kServerTime, read as China time.
  data_automation::StartClock(TimeTool::TimeParse("1/1/2025 12:00:00 AM"));
  EXPECT_EQ(layer.bi_time, kServerTime);
  data_automation::AdvanceClock(60);
  EXPECT_EQ(layer.bi_time, kServerTime + 60);
  // The clock is reset while the platform still exists. The next line drops the instance, after
  // which `layer` must not be used.
  data_automation::ResetClock();
  PlatformMgr::ResetInstance();
  PlatformMgr::SetPlatformFactory(nullptr);
}

}  // namespace
