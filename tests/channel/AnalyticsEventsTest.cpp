// The analytics events of the publisher's family against the stand-in, the pause and resume
// forwarding, and the mini-game family's login.
#include <fmt/format.h>

#include <algorithm>
#include <set>

#include "IdentityWorld.h"
#include "engine/platform/AppEvents.h"

namespace {

using corvane::Chuanshanjia;

// The fixture adds expected values and counters to the identity world. LocalText works out the
// event time apart from the layer, so a wrong offset or format in the layer shows up as a
// mismatch.
class AnalyticsEvents : public IdentityWorld {
 protected:
  // The device's local time of the test clock, as the forms carry it.
  static std::string LocalText(int64_t unixSeconds) {
    // The offset is added first, so the plain divisions below yield local calendar parts. A
    // remainder of 3725 s gives 01:02:05: 3725 / 3600 is 1, 3725 / 60 % 60 is 2 and 3725 % 60 is
    // 5.
    int64_t t = unixSeconds + engine::Device::UtcOffsetSeconds(unixSeconds);
    int64_t days = t / 86400, rem = t % 86400;
    // 2025-01-01 is day 20089; the tests stay within a day of it.
    int day = 1 + static_cast<int>(days - 20089);
    // A negative offset can push the clock into the day before: day number 20088 gives day 0,
    // which has no place in the month's format and takes the fixed text instead.
    std::string date = day >= 1 ? fmt::format("2025-01-{:02}", day) : "2024-12-31";
    return fmt::format("{} {:02}:{:02}:{:02}", date, rem / 3600, rem / 60 % 60, rem % 60);
  }
  static constexpr int64_t kDeviceSeconds = kDeviceMillis / 1000;
  // Counts the log line written when a try finds an identifier missing. A try that succeeds writes
  // no such line, so it does not raise this number.
  size_t LoginTries() const { return log->Count("_qz_app_login androidId == null || oaid == null "); }
};

TEST_F(AnalyticsEvents, InitSendsTheOpenEventWithItsFifteenFieldsAndEmptyIdentifiersOfAFreshInstall) {
  layer().Init();
  ASSERT_TRUE(Settle());
  auto open = Events("_qz_app_open");
  ASSERT_EQ(open.size(), 1u);
  const std::string when = LocalText(kDeviceSeconds);
  // The list is built after the post went out, so GetUUID must return the id the event already
  // carried. A new id made at this point would fail the comparison.
  const std::vector<std::pair<std::string, std::string>> expected{
      {"appkey", "33333333333333333333333333333333"},
      {"uuid", corvane::PersistentUUID::GetUUID()},
      {"app_channel", "android"},
      {"app_init_channel", "android"},
      {"app_version", "1.0.0"},
      {"os_type", "android"},
      {"event_time", when},
      {"install_time", when},
      {"openid", ""},
      {"android_id", ""},
      {"oaid", ""},
      {"scene_id", ""},
      {"event_id", "_qz_app_open"},
      {"event_param", ""},
      {"duration", ""}};
  // Comparing vectors checks the order and number of the fields as well as their values, so an
  // added, dropped or moved field fails here.
  EXPECT_EQ(open[0].FormPairs(), expected);
  EXPECT_EQ(open[0].method, "POST");
  EXPECT_EQ(open[0].Header("Content-Type"), "application/x-www-form-urlencoded");
  // The first event fixed the installation id and time.
  EXPECT_EQ(prefs().GetString("persistent_user_id"), expected[1].second);
  EXPECT_EQ(prefs().GetString("InstallTime"), when);
  EXPECT_TRUE(log->Contains("OstrelPostEvent->:_qz_app_open=>{\"code\":200"));
}

// The timer fDelayLoginEvent drives this event: Init arms it, a try without both identifiers arms
// it again, and a sent event leaves it at 0 with a mark in the prefs.
TEST_F(AnalyticsEvents, TheLoginEventWaitsForBothIdentifiersAndGoesOutOncePerInstallation) {
  layer().Init();
  EXPECT_FLOAT_EQ(layer().fDelayLoginEvent, 0.1f);
  h->Run(0.15, 0.05f);
  // The first try asked for the OAID (the phone gives one) but the Android id is not stored.
  EXPECT_EQ(LoginTries(), 1u);
  EXPECT_EQ(host->Count("GetOAID"), 1u);
  EXPECT_EQ(layer().GetOAID(), *host->oaid);
  // Tries a second apart (a frame late at most): two by 1.65 s, three by 2.65 s.
  h->Run(1.5, 0.05f);
  EXPECT_EQ(LoginTries(), 2u);
  h->Run(1.0, 0.05f);
  EXPECT_EQ(LoginTries(), 3u);
  // A failed try asks the host for the OAID again even though the first answer can already be read
  // through GetOAID, hence three tries and three calls.
  EXPECT_EQ(host->Count("GetOAID"), 3u);
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(Events("_qz_app_login").empty());

  // 2.65 s have run by now. The try that is pending falls due within the next second and is the
  // first to find both identifiers.
  StoreIdentifiers();
  h->Run(1.0, 0.05f);
  ASSERT_TRUE(Settle());
  auto login = Events("_qz_app_login");
  ASSERT_EQ(login.size(), 1u);
  EXPECT_EQ(Field(login[0], "openid"), *host->androidId);
  EXPECT_EQ(Field(login[0], "android_id"), *host->androidId);
  EXPECT_EQ(Field(login[0], "oaid"), *host->oaid);
  EXPECT_EQ(prefs().GetString("_qz_app_login"), "1");
  EXPECT_EQ(layer().fDelayLoginEvent, 0);
  // Three more seconds would hold about three tries if the timer were still armed.
  h->Run(3.0, 0.05f);
  EXPECT_EQ(LoginTries(), 3u);

  // The next start tries at 0.1 s and stops at the mark.
  StartRun();
  // The back end keeps its requests over StartRun while the log starts anew. The login count
  // therefore stays at 1 from the first run, the open count rises to 2 and LoginTries begins at 0.
  layer().Init();
  h->Run(2.0, 0.05f);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Events("_qz_app_login").size(), 1u);
  EXPECT_EQ(Events("_qz_app_open").size(), 2u);
  EXPECT_EQ(LoginTries(), 0u);
}

TEST_F(AnalyticsEvents, TheLoginEventIsMarkedSentEvenWhenItsPostFailed) {
  // With the identifiers stored before Init, the very first try at 0.1 s posts, and it meets the
  // fault set on the next line.
  StoreIdentifiers();
  server.SetFault("/api/v1/dygame/event", backend::Fault{backend::Fault::Status, 500});
  layer().Init();
  h->Run(0.15, 0.05f);
  ASSERT_TRUE(Settle());
  ASSERT_EQ(Events("_qz_app_login").size(), 1u);
  EXPECT_TRUE(log->Contains("OstrelPostEvent->:_qz_app_login=>{}"));
  EXPECT_EQ(prefs().GetString("_qz_app_login"), "1");
  // Two further seconds would show a repeat if the failed post had left the event pending. The
  // mark depends on the sending, not on the answer.
  h->Run(2.0, 0.05f);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Events("_qz_app_login").size(), 1u);
}

TEST_F(AnalyticsEvents, ADeviceWithoutAnOaidTriesTheLoginEventEverySecondAndNeverSendsIt) {
  // The desktop: its placeholder OAID is never stored.
  host->android = false;
  prefs().SetString("Android_id", "9774d56d682e549c");
  layer().Init();
  // At 0.1 s, then a second apart (a frame late at most): ten by 10 s.
  h->Run(10.0, 0.05f);
  // Nine gaps of at most 1.05 s put the tenth try at about 9.6 s, and the eleventh cannot come
  // before 10.1 s, so the count is exact despite the late frames.
  EXPECT_EQ(LoginTries(), 10u);
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(Events("_qz_app_login").empty());
  EXPECT_FALSE(prefs().HasKey("OAID"));
  EXPECT_FALSE(prefs().HasKey("_qz_app_login"));
}

// Init is not called here, so its open event stays out of the compared ids.
TEST_F(AnalyticsEvents, EventRecordPassesTheEightKeysOnlyAndConsentTriesTheLoginHalfASecondLater) {
  for (const char* key : Chuanshanjia::kEventRecordKeys) layer().EventRecord(key);
  // These two keys are outside the list. If either were posted, the multiset below would hold an
  // extra id.
  layer().EventRecord("main_mission_3");
  layer().EventRecord("lv_enter");
  ASSERT_TRUE(Settle());
  // Posts in flight together arrive in any order.
  std::multiset<std::string> ids;
  for (const auto& r : Events()) {
    ids.insert(Field(r, "event_id"));
    EXPECT_EQ(Field(r, "event_param"), "");
    EXPECT_EQ(Field(r, "duration"), "");
  }
  // A multiset ignores the order of arrival but still notices a key that was posted twice.
  EXPECT_EQ(ids, std::multiset<std::string>(Chuanshanjia::kEventRecordKeys.begin(), Chuanshanjia::kEventRecordKeys.end()));

  StoreIdentifiers();
  // Clearing the timer first proves that the 0.5 s read below were armed by the consent call and
  // not left from earlier.
  layer().fDelayLoginEvent = 0;
  PlatformMgr::Instance().EventRecord("qz_csj_privacy_agree");
  EXPECT_FLOAT_EQ(layer().fDelayLoginEvent, 0.5f);
  // 0.45 s leave about 0.05 s on the timer. The two frames after the check cover that rest and a
  // rounding error of one frame.
  h->Run(0.45, 0.05f);
  EXPECT_GT(layer().fDelayLoginEvent, 0);
  h->Run(0.1, 0.05f);
  EXPECT_EQ(layer().fDelayLoginEvent, 0);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Events("_qz_app_login").size(), 1u);
}

// The clock moves only through AdvanceClock, and Run leaves it alone. The first pause comes at 10
// s and reports 10. The second comes at 10 + 20 + 10 = 40 s and reports 40 - 10 = 30. A count
// restarted by the resume at 30 s would report 10 instead.
TEST_F(AnalyticsEvents, DurationCountsFromThePreviousPauseBackgroundIncluded) {
  layer().Init();
  AdvanceClock(10);
  engine::AppEvents::Raise(engine::AppEvent::Pause);
  AdvanceClock(20);  // in the background
  engine::AppEvents::Raise(engine::AppEvent::Resume);
  h->Run(1.0, 0.05f);
  AdvanceClock(10);
  engine::AppEvents::Raise(engine::AppEvent::Pause);
  ASSERT_TRUE(Settle());
  auto durations = Events("_qz_app_duration");
  ASSERT_EQ(durations.size(), 2u);
  // Posts run side by side, so the back end may receive the two in either order.
  std::vector<std::string> got{Field(durations[0], "duration"), Field(durations[1], "duration")};
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (std::vector<std::string>{"10", "30"}));
  // playTime holds the moment of the latest pause, from which the next duration will count.
  EXPECT_EQ(layer().playTime, kDeviceSeconds + 40);
  EXPECT_TRUE(log->Contains("游戏进入后台"));
  EXPECT_TRUE(log->Contains("OnHide"));
  EXPECT_EQ(host->Count("EventPoint.OnApplicationPause"), 2u);
}

TEST_F(AnalyticsEvents, APauseWritesThePendingSavesAtOnce) {
  layer().Init();
  // SaveData only puts the text into the facade's cache, so no file exists until its timer runs
  // out or a pause forces the write.
  PlatformMgr::Instance().SaveData(DataEnum::Currency, "{\"a\":1}");
  const auto file = data.path() / "bassDataTest2Currency";
  EXPECT_FALSE(std::filesystem::exists(file));
  engine::AppEvents::Raise(engine::AppEvent::Pause);
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(*layer().LoadData("Currency"), "{\"a\":1}");
  // No timer may remain after the forced write, or the same document would be written again later.
  EXPECT_TRUE(PlatformMgr::Instance()._saveCacheTime.empty());
}

TEST_F(AnalyticsEvents, AResumeShowsHalfASecondOfScaledTimeLaterAndAsksTheServerTime) {
  layer().Init();
  // The requests that Init starts must be finished before the count is taken, or they would be
  // mistaken for the one caused by the resume.
  h->Run(0.2, 0.05f);
  ASSERT_TRUE(Settle());
  auto timeRequests = [&] {
    size_t n = 0;
    for (const auto& r : server.Requests()) n += r.path == "/api/v1/dygame/configV3";
    return n;
  };
  const size_t before = timeRequests();
  engine::AppEvents::Raise(engine::AppEvent::Pause);
  // With a time scale of 0 the two seconds of frames below add nothing to the resume delay, so
  // OnShow must not run.
  engine::Time::SetTimeScale(0);
  engine::AppEvents::Raise(engine::AppEvent::Resume);
  h->Run(2.0, 0.05f);
  EXPECT_FALSE(log->Contains("游戏返回前台"));
  EXPECT_EQ(layer().delayHttpLoadBiTime, 0);

  engine::Time::SetTimeScale(1);
  h->Run(0.45, 0.05f);
  EXPECT_FALSE(log->Contains("游戏返回前台"));
  // Steps one frame at a time and stops at the frame that runs OnShow. One frame more would
  // already use up the 0.05 s checked below.
  for (int i = 0; i < 3 && !log->Contains("游戏返回前台"); ++i) h->Step(0.05f);
  EXPECT_TRUE(log->Contains("游戏返回前台"));
  // OnShow armed the time fetch; it goes out 0.05 s later.
  EXPECT_FLOAT_EQ(layer().delayHttpLoadBiTime, 0.05f);
  EXPECT_EQ(timeRequests(), before);
  h->Step(0.05f);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(timeRequests(), before + 1);
}

TEST_F(AnalyticsEvents, InstallTimeIsFixedByTheFirstCallAndSurvivesARestart) {
  const std::string first = layer().GetInstallTime();
  EXPECT_EQ(first, LocalText(kDeviceSeconds));
  // An hour passes, so a time computed anew would differ from the first text. The restart below
  // repeats this with the stored value.
  AdvanceClock(3600);
  EXPECT_EQ(layer().GetInstallTime(), first);
  StartRun();
  AdvanceClock(7200);
  EXPECT_EQ(layer().GetInstallTime(), first);
}

TEST_F(AnalyticsEvents, TheMiniGameFamilySendsNoEvent) {
  StartRun("dygame");
  // Both identifiers are present, so the missing login event comes from the family and not from a
  // try that is still waiting.
  StoreIdentifiers();
  layer().Init();
  for (const char* key : Chuanshanjia::kEventRecordKeys) layer().EventRecord(key);
  layer().Duration(5);
  engine::AppEvents::Raise(engine::AppEvent::Pause);
  h->Run(2.0, 0.05f);
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(Events().empty());
  EXPECT_FALSE(prefs().HasKey("_qz_app_login"));
}

TEST_F(AnalyticsEvents, TheMiniGameLoginEscapesItsQueryKeepsTheUserAndAsksTheMiniGameTime) {
  StartRun("dygame");
  // The space and the ampersand must be escaped, since a raw ampersand would end the openid value
  // early. The OAID holds the characters . _ ~ - that stay as they are.
  prefs().SetString("Android_id", "a b&c");
  prefs().SetString("OAID", "o~1.2_3-4");
  layer().Init();
  ASSERT_TRUE(Settle());
  std::vector<backend::RecordedRequest> logins;
  for (const auto& r : server.Requests())
    if (r.path == "/wechat/wechatnewlogin") logins.push_back(r);
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(logins[0].query, "appId=" + layer().RankAppKey +
                                 "&login_type=1&game_version=1.0.0&system=android&platform=android&code=&openid=a%20b%26c"
                                 "&oaid=o~1.2_3-4&scene=0");
  ASSERT_TRUE(layer().loginData);
  // An empty user id would be found in any body, so this check gives the search below its meaning.
  EXPECT_FALSE(layer().GetDyGameUserid().empty());
  bool timeAsked = false;
  for (const auto& r : server.Requests())
    timeAsked = timeAsked || (r.path == "/wechat/newgettime" && r.body.find(layer().GetDyGameUserid()) != std::string::npos);
  EXPECT_TRUE(timeAsked);
  EXPECT_EQ(layer().delayHttpLogin, 0);
}

TEST_F(AnalyticsEvents, TheMiniGameLoginWaitsForTheIdentifiersAndRetriesAFailureASecondLater) {
  StartRun("dygame");
  layer().Init();
  // The try made inside Init lacked the identifiers and armed the timer for another one a second
  // later.
  EXPECT_FLOAT_EQ(layer().delayHttpLogin, 1.0f);
  EXPECT_TRUE(log->Contains("_dygame_app_login androidId == null || oaid == null "));
  EXPECT_EQ(host->Count("GetOAID"), 1u);

  StoreIdentifiers();
  // The answer has HTTP status 200 and reports its failure only in the body, so the layer must
  // read the code there before it accepts the login.
  server.SetFault("/wechat/wechatnewlogin", backend::Fault{backend::Fault::Body, 200, "{\"code\":500}"});
  h->Run(1.1, 0.05f);
  ASSERT_TRUE(Settle());
  EXPECT_FALSE(layer().loginData);
  // The failed login armed the timer again. Once the fault is cleared, the next 1.1 s contain the
  // retry.
  EXPECT_GT(layer().delayHttpLogin, 0);

  server.ClearFaults();
  h->Run(1.1, 0.05f);
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(layer().loginData);
}

}  // namespace
