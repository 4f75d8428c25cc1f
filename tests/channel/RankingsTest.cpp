// The channel layer's rankings against the stand-in back end in process: the request bodies
// byte for byte, the world board's wait and retry, the uploads' refusals, the leaders' names,
// the failed reads, and the local preset board on the device clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "StandInBackEnd.h"
#include "channel/ChannelTable.h"
#include "channel/Chuanshanjia.h"
#include "core/PlatformAddin.h"
#include "core/PlatformMgr.h"
#include "data/Level.h"
#include "data/ShiLi.h"
#include "data/WuLinDaHui.h"
#include "data/ZJShiLian.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Device.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Settings.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "support/Harness.h"
#include "support/config/ConfigFixture.h"
#include "support/data/DataFixture.h"

namespace {

using corvane::Chuanshanjia;
constexpr const char* kAndroidId = "a1b2c3d4e5f60718";
// World, tournament and trial reads share this path and differ only in the body's rank_key. A
// fault set on it therefore hits all three.
constexpr const char* kGet = "/wechat/get-ranking-list";
constexpr const char* kSet = "/wechat/set-ranking-list";
constexpr const char* kGetProvince = "/wechat/get-province-score";
constexpr const char* kSetProvince = "/wechat/set-province-score";
// A damage beyond 32 bits, to show the score goes out exactly.
constexpr int64_t kBigHurt = 1099511627779;

// A layer whose regional upload the channel forbids.
class NoProvinceRankLayer : public Chuanshanjia {
 public:
  using Chuanshanjia::Chuanshanjia;
  // The constructors are inherited so that NewLayer can build this layer with the same arguments
  // as the plain one.
  bool IsCanShiliRank() override { return false; }
};

// A later folder replaces a file of the same name from an earlier one, so the order of the folders
// decides which table wins.
std::map<std::string, std::string> Tables() {
  auto tables = testing_support::FixtureTables("data/tables");
  for (const char* dir : {"data/items", "data/rank", "channel/ranks"})
    for (auto& [file, text] : testing_support::FixtureTables(dir)) tables[file] = text;
  return tables;
}

// Tuesday 5 March 2024 at noon: outside the tournament's reward period (Monday's first 2 h).
DateTime OutsideRewardPeriod() { return DateTime(2024, 3, 5, 12); }

// Fixture that owns a layer of its own, pointed at a back end in this process. Tests arrange the
// data modules, call the layer, drive frames with Frame and Settle, and then look at the recorded
// requests and the callbacks.
class Rankings : public testing_support::DataFixture {
 protected:
  Rankings() {
    if (!testing_support::LoadConfigTables(Tables())) throw std::runtime_error("the ranking tables did not load");
    fake().now = OutsideRewardPeriod();
    Build();
    // The server has to be up before NewLayer runs, because the layer is given server.BaseUrl()
    // when it is built.
    EXPECT_TRUE(server.Start(0, nullptr));
    engine::GameObject::Create("PlatformAddin")->AddComponent<PlatformAddin>();
    engine::Prefs::Current().SetString("Android_id", kAndroidId);
    layer = NewLayer<Chuanshanjia>();
  }
  // The time scale and the test clock are shared by the whole process. A scale left at 0 would
  // stop the world board's wait in the next test.
  ~Rankings() override {
    engine::Time::SetTimeScale(1);
    engine::Device::ClearTestClock();
  }

  template <typename L>
  std::unique_ptr<L> NewLayer(const std::string& family = "ostrel") {
    engine::Settings::Current().MergeJson({{"channel", {{"family", family}}}});
    return std::make_unique<L>(corvane::ChannelTable::FromSettings(engine::Settings::Current()), h.dataDir(),
                               corvane::ChannelWeb(server.BaseUrl(), server.BaseUrl()));
  }
  void Frame(float dt = 1.0f / 60) {
    // The harness moves time on first, so the layer's Update sees this step's `dt`. The test owns
    // the layer and ticks it by hand.
    h.Step(dt);
    layer->Update();
  }
  // Frames (with the layer's tick) until every answer has run.
  bool Settle() {
    // Only requests already sent count as in flight. A world read still in its tenth of a second
    // of waiting is not seen, so step past the wait with Frame before settling. The result is
    // false when the limit of 5 runs out.
    bool ok = h.StepUntil([] { return engine::HttpClient::Shared().inFlight() == 0; }, 5);
    h.Step();
    return ok;
  }
  std::vector<backend::RecordedRequest> To(const std::string& path) const {
    std::vector<backend::RecordedRequest> out;
    for (auto& r : server.Requests())
      if (r.path == path) out.push_back(r);
    return out;
  }
  // World, tournament and trial uploads share one path and the province has the other, so the sum
  // covers every upload tested here.
  size_t Uploads() const { return To(kSet).size() + To(kSetProvince).size(); }

  Level& Lv() { return Module<Level>(DataEnum::Level); }
  WuLinDaHui& Tour() { return Module<WuLinDaHui>(DataEnum::WuLinDaHui); }
  ZJShiLian& Trial() { return Module<ZJShiLian>(DataEnum::ZJShiLian); }
  ShiLi& Region() { return Module<ShiLi>(DataEnum::ShiLi); }

  // Members are destroyed in reverse order: the layer goes first, then the server it talks to,
  // then the harness.
  testing_support::Harness h;
  backend::StandInBackEnd server{backend::Config{}};
  std::unique_ptr<Chuanshanjia> layer;
};

TEST_F(Rankings, EveryRequestBodyIsTheBackEndsFormByteForByte) {
  Lv()._Data.curLevel = 5;  // four levels passed
  Tour()._Data.benQiPassLv = 7;
  Trial().SetBossHurt(10010, kBigHurt);
  Region().SetMyDiQuId(1);
  Region()._Data.shiliValue = 321;
  // Read back from the module, so the expected body holds what is really stored. The assertion
  // below only demands that it exceeds 32 bits.
  const int64_t hurt = Trial().GetBossHurt(10010);
  // One call and the single request it must cause. The bodies are compared as text, so member
  // order, spacing and quoting all count.
  struct Case {
    const char* what;
    std::function<void(Chuanshanjia&)> send;
    const char* path;
    std::string body;  // with APP for the ranking app id
  };
  // The range ends go out as quoted strings, the scores as bare numbers. Despite its name,
  // PushZeroToRank sends the same body as the world upload, with score 4 from level 5. The
  // tournament upload gets through because the fixture's clock is outside the reward period.
  const std::vector<Case> cases{
      {"world read", [](Chuanshanjia& l) { l.GetRankByOstrel(); }, kGet,
       R"({"app_id":"APP","user_id":"a1b2c3d4e5f60718","rank_key":"worldRank_pass_cnt","num_start":"1","num_end":"100"})"},
      {"world upload", [](Chuanshanjia& l) { l.SetWorldRank(nullptr); }, kSet,
       R"({"app_id":"APP","user_id":"a1b2c3d4e5f60718","rank_key":"worldRank_pass_cnt","score":4,"infos":{"name":"","avatar":"","userId":"a1b2c3d4e5f60718"}})"},
      {"world zero push", [](Chuanshanjia& l) { l.PushZeroToRank(); }, kSet,
       R"({"app_id":"APP","user_id":"a1b2c3d4e5f60718","rank_key":"worldRank_pass_cnt","score":4,"infos":{"name":"","avatar":"","userId":"a1b2c3d4e5f60718"}})"},
      {"tournament read", [](Chuanshanjia& l) { l.GetWuLinDaHuiRank(nullptr, 1, 100); }, kGet,
       R"({"app_id":"APP","user_id":"a1b2c3d4e5f60718","rank_key":"wu_lin_rank","num_start":"1","num_end":"100"})"},
      {"tournament upload", [](Chuanshanjia& l) { l.SetWuLinDaHuiRank(nullptr, false); }, kSet,
       R"({"app_id":"APP","user_id":"a1b2c3d4e5f60718","rank_key":"wu_lin_rank","score":7,"infos":{"name":"","avatar":"","userId":"a1b2c3d4e5f60718"}})"},
      {"trial read", [](Chuanshanjia& l) { l.GetZJShiLianRank(10010, nullptr, 1, 3); }, kGet,
       R"({"app_id":"APP","user_id":"a1b2c3d4e5f60718","rank_key":"shilian_boss_hurt_10010","num_start":"1","num_end":"3"})"},
      {"trial upload", [](Chuanshanjia& l) { l.SetZJShiLianRank(10010, nullptr); }, kSet,
       R"({"app_id":"APP","user_id":"a1b2c3d4e5f60718","rank_key":"shilian_boss_hurt_10010","score":)" +
           std::to_string(hurt) + R"(,"infos":{"name":"","avatar":"","userId":"a1b2c3d4e5f60718"}})"},
      {"province read", [](Chuanshanjia& l) { l.GetShiLiRank(nullptr); }, kGetProvince, R"({"app_id":"APP"})"},
      {"province upload", [](Chuanshanjia& l) { l.SetShiLiRank(nullptr); }, kSetProvince,
       R"({"app_id":"APP","user_id":"a1b2c3d4e5f60718","province":"北京","score":321})"},
  };
  ASSERT_GT(hurt, std::numeric_limits<int32_t>::max());
  // Both families must send the same bodies to the same paths; only the app id may differ.
  for (const char* family : {"ostrel", "dygame"}) {
    layer = NewLayer<Chuanshanjia>(family);
    ASSERT_FALSE(layer->RankAppKey.empty());
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(family) + ": " + c.what);
      // Cleared before each send, so the one request found afterwards belongs to this case.
      server.ClearRequests();
      c.send(*layer);
      ASSERT_TRUE(Settle());
      const auto requests = server.Requests();
      ASSERT_EQ(requests.size(), 1u);
      EXPECT_EQ(requests[0].method, "POST");
      EXPECT_EQ(requests[0].path, c.path);
      EXPECT_EQ(requests[0].Header("Content-Type"), "application/json");
      // Replaced in a copy, as the same case is used again for the second family. The search is
      // case-sensitive, so it passes over "app_id" and finds the APP value.
      std::string body = c.body;
      body.replace(body.find("APP"), 3, layer->RankAppKey);
      EXPECT_EQ(requests[0].body, body);
    }
  }
}

TEST_F(Rankings, TheWorldBoardWaitsATenthAndTheLatestCallerGetsIt) {
  // A good answer with an empty list ends the read at the first post, so no retry blurs the count.
  server.SetFault(kGet, {backend::Fault::Body, 200, R"({"code":0,"data":{"list":[]}})"});
  int first = 0, second = 0;
  layer->GetWorldRank([&](std::shared_ptr<RankData>) { ++first; });
  Frame(0.06f);
  EXPECT_TRUE(To(kGet).empty());
  // A second call replaces the callback and starts the wait again.
  layer->GetWorldRank([&](std::shared_ptr<RankData>) { ++second; });
  // Now 0.12 s have passed since the first call but only 0.06 s since the second. A wait that had
  // not been restarted would have posted here.
  Frame(0.06f);
  EXPECT_TRUE(To(kGet).empty());
  // This brings the second call to 0.11 s, past the tenth, and the single request goes out.
  Frame(0.05f);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(To(kGet).size(), 1u);
  // The replaced callback is dropped for good; it does not run even once the answer is in.
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(Rankings, AFailingWorldReadPostsAgainEveryTenthOfScaledTimeUntilAnAnswer) {
  server.SetFault(kGet, {backend::Fault::Status, 500, ""});
  int calls = 0;
  std::shared_ptr<RankData> got;
  layer->GetWorldRank([&](std::shared_ptr<RankData> b) {
    ++calls;
    got = std::move(b);
  });
  // A frame of `dt` followed by waiting for the answer, so a failure has been handled before the
  // next step is counted.
  auto step = [&](float dt) {
    Frame(dt);
    ASSERT_TRUE(Settle());
  };
  step(0.1f);
  ASSERT_EQ(To(kGet).size(), 1u);
  // The failed answer sets the wait back to a full tenth, so the next post needs another 0.1 s:
  // the two steps of 0.05 below.
  EXPECT_FLOAT_EQ(layer->delayHttpLoadWorldRank, 0.1f);
  step(0.05f);
  EXPECT_EQ(To(kGet).size(), 1u);
  step(0.05f);
  EXPECT_EQ(To(kGet).size(), 2u);
  // Time stands still: so does the retry.
  engine::Time::SetTimeScale(0);
  // Ten steps of 0.1 would be a full second at normal speed, enough for several retries. At scale
  // 0 the wait does not shrink.
  for (int i = 0; i < 10; ++i) step(0.1f);
  EXPECT_EQ(To(kGet).size(), 2u);
  engine::Time::SetTimeScale(1);
  server.ClearFaults();
  // Each step is as long as a full wait. Only one of them may post, since the answer ends the
  // retries and the total stops at 3.
  step(0.1f);
  step(0.1f);
  EXPECT_EQ(To(kGet).size(), 3u);
  EXPECT_EQ(calls, 1);
  ASSERT_TRUE(got);
  // Zero means that no read is waiting any more.
  EXPECT_FLOAT_EQ(layer->delayHttpLoadWorldRank, 0);
}

// Unlike a failed status, an answer of 200 with unusable content still calls back, with null. A
// missing or malformed list inside a proper data object gives a board without rows instead.
TEST_F(Rankings, TheWorldAnswerGivesTheBoardOnlyWhenItsDataIsAnObject) {
  struct Case {
    const char* what;
    std::string body;
    bool board;
    size_t rows;
    std::string leader;  // PiaoZiRankName afterwards (set to "old" before)
  };
  // The first row's name is taken over even when it is empty, with no substitute. Without a first
  // row the old leader stays. The score 9000000000 does not fit 32 bits and must survive.
  const std::vector<Case> cases{
      {"board", R"({"data":{"list":[{"rank":1,"score":9000000000,"info":{"name":"甲","avatar":"","userId":"a"}},{"rank":2,"score":5,"info":{"name":"乙"}}],"me":{"rank":7,"score":3,"info":{}}}})",
       true, 2, "甲"},
      {"empty first name", R"({"data":{"list":[{"rank":1,"score":9,"info":{"name":""}}]}})", true, 1, ""},
      {"empty list", R"({"data":{"list":[]}})", true, 0, "old"},
      {"no list", R"({"data":{"me":{"rank":1}}})", true, 0, "old"},
      {"list not a list", R"({"data":{"list":{"rank":1}}})", true, 0, "old"},
      {"no data", R"({"code":0})", false, 0, "old"},
      {"data a list", R"({"data":[{"rank":1}]})", false, 0, "old"},
      {"data a text", R"({"data":"x"})", false, 0, "old"},
      {"not JSON", "<html>", false, 0, "old"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    server.SetFault(kGet, {backend::Fault::Body, 200, c.body});
    // The layer is shared by all cases, so the leader of the previous one has to be overwritten.
    layer->PiaoZiRankName = "old";
    int calls = 0;
    std::shared_ptr<RankData> got;
    layer->GetWorldRank([&](std::shared_ptr<RankData> b) {
      ++calls;
      got = std::move(b);
    });
    Frame(0.1f);
    ASSERT_TRUE(Settle());
    // Another frame and settling, so that a callback run a second time would show in the count.
    Frame();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(got != nullptr, c.board);
    if (got) {
      EXPECT_EQ(got->list.size(), c.rows);
    }
    EXPECT_EQ(layer->PiaoZiRankName, c.leader);
    if (std::string(c.what) == "board") {
      EXPECT_EQ(got->list[0].score, 9000000000);
      EXPECT_EQ(got->list[0].info.userId, "a");
      ASSERT_TRUE(got->me);
      EXPECT_EQ(got->me->rank, 7);
    }
  }
}

// A refused upload must still run its callback, at once and exactly once, so that a caller waiting
// on it can go on.
TEST_F(Rankings, UploadsThatHaveNothingToSendOnlyCallBack) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    std::function<void(Chuanshanjia&, const SDKBass::Action&)> send;
    bool sends;
    std::string score;  // the "score" member sent, when it sends
  };
  auto noAndroidId = [] { engine::Prefs::Current().SetString("Android_id", ""); };
  // World and trial refuse a score of 0, while the tournament sends it. Its reset flag lifts 0 to
  // 1 but leaves 2 alone. 4 March 2024 is a Monday, so 00:30 lies in the reward period. The last
  // row sets a value but no region.
  const std::vector<Case> cases{
      {"world score 0", [&] { Lv()._Data.curLevel = 1; }, [](Chuanshanjia& l, auto cb) { l.SetWorldRank(cb); }, false, ""},
      {"world without android id", [&] { Lv()._Data.curLevel = 5; noAndroidId(); },
       [](Chuanshanjia& l, auto cb) { l.SetWorldRank(cb); }, false, ""},
      {"tournament without android id", [&] { Tour()._Data.benQiPassLv = 3; noAndroidId(); },
       [](Chuanshanjia& l, auto cb) { l.SetWuLinDaHuiRank(cb, false); }, false, ""},
      {"trial without android id", [&] { Trial().SetBossHurt(10010, 50); noAndroidId(); },
       [](Chuanshanjia& l, auto cb) { l.SetZJShiLianRank(10010, cb); }, false, ""},
      {"province without android id", [&] { Region().SetMyDiQuId(2); Region()._Data.shiliValue = 4; noAndroidId(); },
       [](Chuanshanjia& l, auto cb) { l.SetShiLiRank(cb); }, false, ""},
      {"tournament in its reward period", [&] { Tour()._Data.benQiPassLv = 3; fake().now = DateTime(2024, 3, 4, 0, 30); },
       [](Chuanshanjia& l, auto cb) { l.SetWuLinDaHuiRank(cb, false); }, false, ""},
      {"tournament reset with pass level 0", [&] { Tour()._Data.benQiPassLv = 0; },
       [](Chuanshanjia& l, auto cb) { l.SetWuLinDaHuiRank(cb, true); }, true, "1"},
      {"tournament not reset with pass level 0", [&] { Tour()._Data.benQiPassLv = 0; },
       [](Chuanshanjia& l, auto cb) { l.SetWuLinDaHuiRank(cb, false); }, true, "0"},
      {"tournament reset with pass level 2", [&] { Tour()._Data.benQiPassLv = 2; },
       [](Chuanshanjia& l, auto cb) { l.SetWuLinDaHuiRank(cb, true); }, true, "2"},
      {"trial damage 0", [] {}, [](Chuanshanjia& l, auto cb) { l.SetZJShiLianRank(20010, cb); }, false, ""},
      {"province not chosen", [&] { Region()._Data.shiliValue = 4; }, [](Chuanshanjia& l, auto cb) { l.SetShiLiRank(cb); },
       false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Earlier cases may have emptied the id or moved the clock, so both are put back before each
    // one.
    engine::Prefs::Current().SetString("Android_id", kAndroidId);
    fake().now = OutsideRewardPeriod();
    // A fresh registry: nothing of the previous case stays stored.
    Flush();
    // The flush comes before this so that no pending write can land in the store after it is
    // emptied. Only then are the modules reset, and the case arranges its data on top.
    fake().stored.clear();
    PlayerData::ResetAllInit();
    c.arrange();
    server.ClearRequests();
    int calls = 0;
    c.send(*layer, [&] { ++calls; });
    // Nothing to send: the callback comes at once.
    if (!c.sends) {
      EXPECT_EQ(calls, 1);
    }
    ASSERT_TRUE(Settle());
    // Checked again after settling: a refusal must not call back a second time, and a real upload
    // calls back once its answer is in.
    EXPECT_EQ(calls, 1);
    // The reads of the same rankings still go out without an id (with an empty one).
    EXPECT_EQ(Uploads(), c.sends ? 1u : 0u);
    if (c.sends) {
      // The sending rows are all tournament uploads, hence this path. Comparing the dumped value
      // also shows that the score is a number, as a string would keep its quotes.
      auto body = nlohmann::json::parse(To(kSet).at(0).body);
      EXPECT_EQ(body["score"].dump(), c.score);
    }
  }
}

TEST_F(Rankings, AChannelWithoutTheRegionalRankingOnlyCallsBack) {
  auto guarded = NewLayer<NoProvinceRankLayer>();
  // Region and value are both set, so nothing but the layer's IsCanShiliRank can hold the upload
  // back.
  Region().SetMyDiQuId(1);
  Region()._Data.shiliValue = 10;
  int calls = 0;
  guarded->SetShiLiRank([&] { ++calls; });
  EXPECT_EQ(calls, 1);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Uploads(), 0u);
}

// Reads differ from uploads here: an upload without an id is refused, while a read goes out with
// user_id "".
TEST_F(Rankings, ReadsWithoutAnAndroidIdStillGoOutWithAnEmptyUser) {
  engine::Prefs::Current().SetString("Android_id", "");
  layer->GetWuLinDaHuiRank(nullptr, 1, 100);
  ASSERT_TRUE(Settle());
  ASSERT_EQ(To(kGet).size(), 1u);
  EXPECT_EQ(nlohmann::json::parse(To(kGet)[0].body)["user_id"], "");
}

// On the tournament and the trial an empty first name becomes 少侠, whereas the world board keeps it
// empty. Markup in a name is passed on unchanged.
TEST_F(Rankings, LeaderNamesFollowEachBoardsRule) {
  struct Case {
    const char* what;
    std::string answer;
    std::function<void(Chuanshanjia&, const SDKBass::RankCall&)> read;
    std::string Chuanshanjia::*field;  // null: no leader name may change
    std::string expected;
  };
  const std::string named = R"({"data":{"list":[{"rank":1,"score":9,"info":{"name":"<b>甲</b>"}}]}})";
  const std::string unnamed = R"({"data":{"list":[{"rank":1,"score":9,"info":{"name":""}}]}})";
  // Makes a reader for one boss, so the table can list bosses side by side. The id is captured by
  // value because the outer call has ended when the reader runs.
  auto trial = [](int boss) { return [boss](Chuanshanjia& l, const SDKBass::RankCall& cb) { l.GetZJShiLianRank(boss, cb, 1, 100); }; };
  auto tour = [](Chuanshanjia& l, const SDKBass::RankCall& cb) { l.GetWuLinDaHuiRank(cb, 1, 100); };
  const std::vector<Case> cases{
      {"tournament, named", named, tour, &Chuanshanjia::PiaoZiWuLinName, "<b>甲</b>"},
      {"tournament, unnamed", unnamed, tour, &Chuanshanjia::PiaoZiWuLinName, "少侠"},
      {"boss 10010", named, trial(10010), &Chuanshanjia::PiaoZiShiLian10010Name, "<b>甲</b>"},
      {"boss 20010, unnamed", unnamed, trial(20010), &Chuanshanjia::PiaoZiShiLian20010Name, "少侠"},
      {"boss 30010", named, trial(30010), &Chuanshanjia::PiaoZiShiLian30010Name, "<b>甲</b>"},
      {"boss 40010", named, trial(40010), nullptr, ""},
      {"tournament, empty list", R"({"data":{"list":[]}})", tour, nullptr, ""},
  };
  // Holds the world and regional leaders too, so a read that writes to another board's field is
  // caught.
  std::vector<std::string Chuanshanjia::*> all{&Chuanshanjia::PiaoZiRankName, &Chuanshanjia::PiaoZiShiliName,
                                               &Chuanshanjia::PiaoZiShiLian10010Name, &Chuanshanjia::PiaoZiShiLian20010Name,
                                               &Chuanshanjia::PiaoZiShiLian30010Name, &Chuanshanjia::PiaoZiWuLinName};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (auto f : all) (*layer).*f = "before";
    server.SetFault(kGet, {backend::Fault::Body, 200, c.answer});
    int calls = 0;
    c.read(*layer, [&](std::shared_ptr<RankData> b) {
      ++calls;
      EXPECT_TRUE(b);
    });
    ASSERT_TRUE(Settle());
    EXPECT_EQ(calls, 1);
    // Just the case's own field may change. With a null field no comparison matches, so all of
    // them must still read "before": boss 40010 has no leader field, and an empty list names
    // nobody.
    for (auto f : all) EXPECT_EQ((*layer).*f, f == c.field ? c.expected : "before");
  }
}

TEST_F(Rankings, TheRegionalLeaderIsNamedFromTheRegionTableAndAnUnknownProvinceKeepsTheOld) {
  struct Case {
    const char* what;
    std::string answer;
    bool list;
    std::string leader;
  };
  // Only the first row can name the leader: with 火星 in front the old name stays, although 北京
  // follows. An empty list is still passed on as a list, while data that is missing or not a list
  // calls back with null.
  const std::vector<Case> cases{
      {"Beijing leads", R"({"data":[{"score":50,"province":"北京"},{"score":7,"province":"江苏"}]})", true, "京·北京"},
      {"an unknown province leads", R"({"data":[{"score":50,"province":"火星"},{"score":7,"province":"北京"}]})", true, "old"},
      {"an empty list", R"({"data":[]})", true, "old"},
      {"no list", R"({"data":{"score":1}})", false, "old"},
      {"failed", "{}", false, "old"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    layer->PiaoZiShiliName = "old";
    server.SetFault(kGetProvince, {backend::Fault::Body, 200, c.answer});
    int calls = 0;
    std::shared_ptr<std::vector<ShiLiRankItemData>> got;
    layer->GetShiLiRank([&](std::shared_ptr<std::vector<ShiLiRankItemData>> l) {
      ++calls;
      got = std::move(l);
    });
    ASSERT_TRUE(Settle());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(got != nullptr, c.list);
    EXPECT_EQ(layer->PiaoZiShiliName, c.leader);
  }
}

TEST_F(Rankings, FailedTournamentAndTrialReadsCallNothingBack) {
  server.SetFault(kGet, {backend::Fault::Refuse});
  int calls = 0;
  layer->GetWuLinDaHuiRank([&](std::shared_ptr<RankData>) { ++calls; }, 1, 100);
  layer->GetZJShiLianRank(10010, [&](std::shared_ptr<RankData>) { ++calls; }, 1, 3);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(To(kGet).size(), 2u);
  // Two seconds of frames, twenty times the world board's wait, so a retry of that kind would show
  // up in the request count.
  for (int i = 0; i < 20; ++i) Frame(0.1f);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(calls, 0);
  // Neither is retried.
  EXPECT_EQ(To(kGet).size(), 2u);
}

TEST_F(Rankings, TheFightResultsReadOfPositionsOneToThreeGetsThreeRows) {
  for (int i = 1; i <= 5; ++i) {
    // The id is read when a request is made, so changing it turns each round into another player.
    // player1 has 100 damage and player5 has 500.
    engine::Prefs::Current().SetString("Android_id", "player" + std::to_string(i));
    Trial().SetBossHurt(10010, i * 100);
    layer->SetZJShiLianRank(10010, nullptr);
    ASSERT_TRUE(Settle());
  }
  std::shared_ptr<RankData> got;
  layer->GetZJShiLianRank(10010, [&](std::shared_ptr<RankData> b) { got = std::move(b); }, 1, 3);
  ASSERT_TRUE(Settle());
  ASSERT_TRUE(got);
  ASSERT_EQ(got->list.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(got->list[i].rank, i + 1);
    // Highest damage first: rows 0, 1 and 2 are player5, player4 and player3.
    EXPECT_EQ(got->list[i].info.userId, "player" + std::to_string(5 - i));
  }
  // The asker is the last uploader, first on the board.
  ASSERT_TRUE(got->me);
  EXPECT_EQ(got->me->rank, 1);
  // The uploads carry an empty name, so the leader falls back to the substitute.
  EXPECT_EQ(layer->PiaoZiShiLian10010Name, "少侠");
}

// The device's local time at a wall-clock instant.
void SetLocalClock(const DateTime& local) {
  // The offset is subtracted to get UTC: at +8 h, local noon becomes 04:00. It is looked up with
  // the local time taken as an instant, so the assertion at the end checks that DateTime::Now()
  // gives back exactly the time asked for.
  const int64_t wall = (local.Ticks() - DateTime::kUnixEpochTicks) / DateTime::kTicksPerSecond;
  const int64_t utc = wall - engine::Device::UtcOffsetSeconds(wall);
  engine::Device::SetTestClock({engine::Device::TestClock::Fixed, utc * 1000});
  ASSERT_EQ(DateTime::Now().Ticks(), local.Ticks());
}

TEST_F(Rankings, TheLocalBoardGrowsWithTheDaysOnEitherSideOfItsDate) {
  struct Case {
    DateTime at;
    int64_t factor;
  };
  // Whole days from 10 October 2025 in either direction, but at least 1. Noon on the 13th is 3.5
  // days after and gives 3; noon on the 7th is 2.5 days before and gives 2; the day itself gives
  // 1, not 0.
  const std::vector<Case> cases{
      {DateTime(2025, 10, 10), 1},         {DateTime(2025, 10, 10, 23, 59, 59), 1}, {DateTime(2025, 10, 11), 1},
      {DateTime(2025, 10, 13, 12), 3},     {DateTime(2025, 10, 7, 12), 2},          {DateTime(2025, 10, 9), 1},
      {DateTime(2026, 10, 10), 365},       {DateTime(2024, 10, 10), 365},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at.Ticks());
    EXPECT_EQ(Chuanshanjia::RankListDayFactor(c.at), c.factor);
    // The board of a new run at that device time: 乙 grows by 10 a day.
    SetLocalClock(c.at);
    // A layer keeps the board it has built, so each date needs a new one.
    layer = NewLayer<Chuanshanjia>();
    std::optional<std::vector<RankListConfigItem>> board = layer->GetAllRankList();
    ASSERT_TRUE(board);
    auto row = std::find_if(board->begin(), board->end(), [](const RankListConfigItem& r) { return r.name == "乙"; });
    ASSERT_NE(row, board->end());
    // With factor 3 the score is 100 + 10 * 3 = 130; with 365 it is 3750.
    EXPECT_EQ(row->score, 100 + 10 * c.factor);
  }
}

TEST_F(Rankings, TheLocalBoardIsBuiltOnceSortedHighestFirst) {
  SetLocalClock(DateTime(2025, 10, 13, 12));  // factor 3
  std::optional<std::vector<RankListConfigItem>> board = layer->GetAllRankList();
  ASSERT_TRUE(board);
  ASSERT_EQ(board->size(), 4u);
  struct Row {
    std::string name;
    int score;
  };
  // 丁 stops at the 32-bit limit; 甲 (no growth) keeps its table score; 丙's name is a text key.
  const std::vector<Row> expected{{"丁", std::numeric_limits<int32_t>::max()}, {"丙丙", 150}, {"乙", 130}, {"甲", 120}};
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ((*board)[i].name, expected[i].name) << i;
    EXPECT_EQ((*board)[i].score, expected[i].score) << i;
    // Neither the id nor the daily growth is handed out: both are 0 in the finished rows.
    EXPECT_EQ((*board)[i].id, 0);
    EXPECT_EQ((*board)[i].add_ex, 0);
  }
  // After midnight the board stays what it was.
  SetLocalClock(DateTime(2025, 10, 20, 0, 0, 1));
  // Ten days after the date the factor would be 10 and 乙 would have 200. The layer still returns
  // the 130 of its first build.
  std::optional<std::vector<RankListConfigItem>> again = layer->GetAllRankList();
  ASSERT_TRUE(again);
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ((*again)[i].score, expected[i].score) << i;
}

// The own row is made from the current level at each call, unlike the preset board: level 1 gives
// score 0, level 6 gives 5.
TEST_F(Rankings, TheOwnRowIsAlways999WithTheWorldScore) {
  for (int level : {1, 6}) {
    Lv()._Data.curLevel = level;
    RankListConfigItem mine = layer->GetMyRank();
    EXPECT_EQ(mine.id, 999);
    EXPECT_EQ(mine.name, "我自己");
    EXPECT_EQ(mine.score, level - 1);
    EXPECT_EQ(mine.add_ex, 0);
    EXPECT_EQ(mine.path, "");
  }
}

}  // namespace
