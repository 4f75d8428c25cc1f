// The stand-in back ends: each path answers the request the game sends with the members the
// game reads, through the channel's own web requests and reply reader.
#include <gtest/gtest.h>

#include <functional>

#include <nlohmann/json.hpp>

#include "StandInBackEnd.h"
#include "channel/ChannelWeb.h"
#include "channel/WebReply.h"
#include "core/PlatformAddin.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/GameObject.h"
#include "support/Harness.h"
#include "support/core/FakePlatform.h"

namespace {

using corvane::ChannelWeb;
using json = nlohmann::json;
namespace reply = corvane::reply;

class StandIn : public ::testing::Test {
 protected:
  StandIn() {
    backend::Config c;
    // A fixed clock lets both time paths be checked for an exact value.
    c.clockMode = backend::Config::Fixed;
    c.clockValue = 1735660800;
    c.identities.emplace_back("张三", "110101199003074514");
    // The lower score comes first here, so an answer that starts with 50 shows that the list is
    // sorted by score.
    c.rankings["worldRank_pass_cnt"] = {{"a", "甲", "", 30}, {"b", "乙", "", 50}};
    c.provinces["江苏"] = 7;
    server = std::make_unique<backend::StandInBackEnd>(c);
    EXPECT_TRUE(server->Start(0, nullptr));
    engine::GameObject::Create("PlatformAddin")->AddComponent<PlatformAddin>();
    // Both back ends, GameApi and MiniGame, point at the same server, which tells them apart by
    // path.
    web = ChannelWeb(server->BaseUrl(), server->BaseUrl());
  }
  std::string Await(const std::function<void(ChannelWeb::TextCall)>& send) {
    std::string got = "<none>";
    send([&](const std::string& t) { got = t; });
    h.StepUntil([&] { return got != "<none>"; }, 5);
    return got;
  }
  // Declared before the harness, so it is set up first and torn down last.
  FakePlatformScope platform;
  testing_support::Harness h;
  std::unique_ptr<backend::StandInBackEnd> server;
  ChannelWeb web;
};

// Adds the fields in the order given.
WWWForm Form(std::vector<std::pair<std::string, std::string>> fields) {
  WWWForm f;
  for (auto& [k, v] : fields) f.AddField(k, v);
  return f;
}

// The table runs from top to bottom against one server, and the order matters: each ranking or
// province list is read after the upload that it is expected to contain.
TEST_F(StandIn, EveryPathAnswersTheMembersTheGameReads) {
  using B = ChannelWeb::BackEnd;
  const std::string key = "0123456789abcdef0123456789abcdef";
  std::vector<std::pair<std::string, std::string>> event;
  // All fifteen fields are sent empty. The request is still answered, so this path needs the
  // fields to be present but not filled.
  for (const char* f : {"appkey", "uuid", "app_channel", "app_init_channel", "app_version", "os_type", "event_time",
                        "install_time", "openid", "android_id", "oaid", "scene_id", "event_id", "event_param", "duration"})
    event.emplace_back(f, "");
  struct Case {
    const char* path;
    std::function<void(ChannelWeb&, ChannelWeb::TextCall)> send;
    // Gets the parsed root object. An ASSERT inside it leaves only this lambda, so the loop goes
    // on with the next path.
    std::function<void(const json&)> check;
  } cases[] = {
      {"/api/v1/dygame/configV3",
       [&](ChannelWeb& w, auto cb) { w.Get(B::GameApi, "/api/v1/dygame/configV3?appkey=" + key + "&version=1.0.0", cb); },
       [](const json& r) {
         int32_t code = 0;
         int64_t time = 0;
         EXPECT_TRUE(reply::Read(r, "code", code));
         EXPECT_EQ(code, 200);
         // ASSERT and not EXPECT, because the pointer is dereferenced on the next line.
         ASSERT_TRUE(reply::Object(r, "data"));
         EXPECT_TRUE(reply::Read(*reply::Object(r, "data"), "time", time));
         EXPECT_EQ(time, 1735660800);
       }},
      {"/api/v1/dygame/event", [&](ChannelWeb& w, auto cb) { w.PostForm(B::GameApi, "/api/v1/dygame/event", Form(event), cb); },
       [](const json& r) { EXPECT_TRUE(r.is_object()); }},
      {"/api/v1/ad/csj", [&](ChannelWeb& w, auto cb) { w.Get(B::GameApi, "/api/v1/ad/csj?appkey=" + key + "&uuid=1941f297c0000ff", cb); },
       [](const json& r) {
         std::string is;
         ASSERT_TRUE(reply::Object(r, "data"));
         EXPECT_TRUE(reply::Read(*reply::Object(r, "data"), "is", is));
         EXPECT_EQ(is, "0");
       }},
      {"/api/v1/ad/gameVersion",
       [&](ChannelWeb& w, auto cb) { w.Get(B::GameApi, "/api/v1/ad/gameVersion?appkey=" + key + "&version=1.0.0", cb); },
       [](const json& r) {
         int32_t code = 0;
         // Starts as the opposite of the expected value, so the false below has to come from the
         // answer. The other checks choose their starting values in the same way where they can.
         bool update = true;
         EXPECT_TRUE(reply::Read(r, "code", code));
         EXPECT_EQ(code, 200);
         ASSERT_TRUE(reply::Object(r, "data"));
         EXPECT_TRUE(reply::Read(*reply::Object(r, "data"), "is_update", update));
         EXPECT_FALSE(update);
       }},
      {"/api/v1/VerifyIdcard",
       [&](ChannelWeb& w, auto cb) {
         w.PostForm(B::GameApi, "/api/v1/VerifyIdcard", Form({{"realName", "张三"}, {"cardNo", "110101199003074514"}}), cb);
       },
       [](const json& r) {
         int32_t error = 1;
         bool ok = false;
         // The verdict is nested: error_code sits in data, and isok one level deeper in
         // data.result.
         const json* data = reply::Object(r, "data");
         ASSERT_TRUE(data);
         EXPECT_TRUE(reply::Read(*data, "error_code", error));
         EXPECT_EQ(error, 0);
         ASSERT_TRUE(reply::Object(*data, "result"));
         EXPECT_TRUE(reply::Read(*reply::Object(*data, "result"), "isok", ok));
         EXPECT_TRUE(ok);
       }},
      {"/wechat/wechatnewlogin",
       [&](ChannelWeb& w, auto cb) {
         w.Get(B::MiniGame,
               "/wechat/wechatnewlogin?appId=csjgame&login_type=1&game_version=1.0.0&system=android&platform=android&code=&"
               "openid=a%20b%26c&oaid=o&scene=0",
               cb);
       },
       [](const json& r) {
         int32_t code = 0;
         std::string user;
         EXPECT_TRUE(reply::Read(r, "code", code));
         // The login path answers with 501, unlike the 200 of the game API and the 0 of
         // /wechat/newgettime, so no single success code fits every path.
         EXPECT_EQ(code, 501);
         ASSERT_TRUE(reply::Object(r, "data"));
         EXPECT_TRUE(reply::Read(*reply::Object(r, "data"), "user_id", user));
         EXPECT_FALSE(user.empty());
       }},
      {"/wechat/newgettime", [&](ChannelWeb& w, auto cb) { w.PostJson(B::MiniGame, "/wechat/newgettime", R"({"app_id":"g","user_id":"u"})", cb); },
       [](const json& r) {
         int32_t code = 1;
         int64_t time = 0;
         EXPECT_TRUE(reply::Read(r, "code", code));
         // Success is 0 on this path, which is why `code` starts at 1.
         EXPECT_EQ(code, 0);
         EXPECT_TRUE(reply::Read(*reply::Object(r, "data"), "time", time));
         EXPECT_EQ(time, 1735660800);
       }},
      {"/wechat/getrealname", [&](ChannelWeb& w, auto cb) { w.PostJson(B::MiniGame, "/wechat/getrealname", R"({"app_id":"g"})", cb); },
       [](const json& r) {
         int32_t is = 0;
         EXPECT_TRUE(reply::Read(*reply::Object(r, "data"), "is_realname", is));
         // Any value other than 0 will do here; the exact number is not fixed by the test.
         EXPECT_NE(is, 0);
       }},
      {"/wechat/show-ecpm",
       [&](ChannelWeb& w, auto cb) {
         w.PostJson(B::MiniGame, "/wechat/show-ecpm", R"({"app_id":"g","user_id":"u","type":"1","ecpm":"2.5"})", cb);
       },
       [](const json& r) { EXPECT_TRUE(r.is_object()); }},
      {"/wechat/set-ranking-list",
       [&](ChannelWeb& w, auto cb) {
         w.PostJson(B::MiniGame, "/wechat/set-ranking-list",
                    R"({"app_id":"g","user_id":"c","rank_key":"worldRank_pass_cnt","score":40,"infos":{"name":"","avatar":"","userId":"c"}})",
                    cb);
       },
       [](const json& r) { EXPECT_TRUE(r.is_object()); }},
      {"/wechat/get-ranking-list",
       [&](ChannelWeb& w, auto cb) {
         w.PostJson(B::MiniGame, "/wechat/get-ranking-list",
                    R"({"app_id":"g","user_id":"c","rank_key":"worldRank_pass_cnt","num_start":"1","num_end":"100"})", cb);
       },
       [](const json& r) {
         const json* data = reply::Object(r, "data");
         ASSERT_TRUE(data);
         const json* list = reply::Array(*data, "list");
         ASSERT_TRUE(list);
         // Two entries come from the fixture and the third is the score of 40 that user c uploaded
         // in the case before.
         ASSERT_EQ(list->size(), 3u);
         int32_t rank = 0;
         int64_t score = 0;
         std::string name;
         EXPECT_TRUE(reply::Read((*list)[0], "rank", rank));
         EXPECT_TRUE(reply::Read((*list)[0], "score", score));
         EXPECT_TRUE(reply::Read(*reply::Object((*list)[0], "info"), "name", name));
         // Ranks count from 1, and the highest score comes first.
         EXPECT_EQ(rank, 1);
         EXPECT_EQ(score, 50);
         EXPECT_EQ(name, "乙");
         // `rank` is used again for the caller's own entry: 40 lies between 50 and 30, which makes
         // it second.
         EXPECT_TRUE(reply::Read(*reply::Object(*data, "me"), "rank", rank));
         EXPECT_EQ(rank, 2);  // the upload above
       }},
      {"/wechat/set-province-score",
       [&](ChannelWeb& w, auto cb) {
         w.PostJson(B::MiniGame, "/wechat/set-province-score", R"({"app_id":"g","user_id":"c","province":"浙江","score":9})", cb);
       },
       [](const json& r) { EXPECT_TRUE(r.is_object()); }},
      {"/wechat/get-province-score", [&](ChannelWeb& w, auto cb) { w.PostJson(B::MiniGame, "/wechat/get-province-score", R"({"app_id":"g"})", cb); },
       [](const json& r) {
         const json* data = reply::Array(r, "data");
         ASSERT_TRUE(data);
         // One province comes from the fixture with 7 points and one from the upload above with 9,
         // so the uploaded one leads the list.
         ASSERT_EQ(data->size(), 2u);
         std::string province;
         EXPECT_TRUE(reply::Read((*data)[0], "province", province));
         EXPECT_EQ(province, "浙江");
       }},
      {"/wechat/id-card-verification",
       [&](ChannelWeb& w, auto cb) {
         w.PostJson(B::MiniGame, "/wechat/id-card-verification", R"({"name":"李四","id_card":"1"})", cb);
       },
       [](const json& r) {
         int32_t status = 0;
         EXPECT_TRUE(reply::Read(*reply::Object(r, "data"), "status", status));
         // The pair sent here is not among the fixture's identities, so the answer must hold a
         // status, but not 1.
         EXPECT_NE(status, 1);  // not an identity that passes
       }},
      {"/wechat/updateuserrealname",
       [&](ChannelWeb& w, auto cb) { w.PostJson(B::MiniGame, "/wechat/updateuserrealname", R"({"app_id":"g","user_id":"u"})", cb); },
       [](const json& r) { EXPECT_TRUE(r.is_object()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::string text = Await([&](ChannelWeb::TextCall cb) { c.send(web, cb); });
    // "{}" is itself a valid JSON object and would pass the parser, so a failed request is caught
    // here first.
    ASSERT_NE(text, "{}");
    std::string why;
    auto root = reply::ParseObject(text, &why);
    // On failure `why` holds the parser's reason, which goes into the test's message.
    ASSERT_TRUE(root) << why;
    c.check(*root);
    // Await() finishes one request before the next is sent, so the last one recorded belongs to
    // this case.
    EXPECT_EQ(server->Requests().back().path, c.path);
  }
  // The login query reached the stand-in decoded as it was escaped.
  for (const auto& r : server->Requests()) {
    if (r.path == "/wechat/wechatnewlogin") {
      // Pairs count from 0 and the empty `code` takes a place too: appId, login_type,
      // game_version, system, platform, code, openid. The sent a%20b%26c must arrive as one value;
      // an unescaped & would have split it in two.
      EXPECT_EQ(r.QueryPairs()[6].second, "a b&c");
    }
  }
}

TEST_F(StandIn, RequestsOutsideTheirFormFailAsTheGameSeesFailures) {
  using B = ChannelWeb::BackEnd;
  struct Case {
    const char* what;
    std::function<void(ChannelWeb&, ChannelWeb::TextCall)> send;
  } cases[] = {
      {"an unknown path", [](ChannelWeb& w, auto cb) { w.Get(B::GameApi, "/api/v1/nothing", cb); }},
      {"the wrong method", [](ChannelWeb& w, auto cb) { w.Get(B::MiniGame, "/wechat/newgettime", cb); }},
      {"a missing member", [](ChannelWeb& w, auto cb) { w.Get(B::GameApi, "/api/v1/dygame/configV3?appkey=k", cb); }},
      {"an extra member", [](ChannelWeb& w, auto cb) { w.PostJson(B::MiniGame, "/wechat/getrealname", R"({"app_id":"g","x":1})", cb); }},
      {"a body that is not JSON", [](ChannelWeb& w, auto cb) { w.PostJson(B::MiniGame, "/wechat/getrealname", "app_id=g", cb); }},
      {"a form where JSON is due",
       [](ChannelWeb& w, auto cb) { w.PostForm(B::MiniGame, "/wechat/getrealname", Form({{"app_id", "g"}}), cb); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Await([&](ChannelWeb::TextCall cb) { c.send(web, cb); }), "{}");
  }
}

TEST_F(StandIn, EachFaultKindReachesTheGameAsAFailure) {
  // The time-out of 1 s lies below the 1500 ms delay in the table and well above the 100 ms used
  // at the end.
  engine::Settings::Current().MergeJson({{"http", {{"timeoutSeconds", 1}}}});
  struct Case {
    const char* what;
    backend::Fault fault;
    // An error status discards even a body with code 200, while with status 200 the text is passed
    // on unchanged, JSON or not. Judging the content is left to the reply reader.
    std::string expected;
  } cases[] = {
      {"refused", {backend::Fault::Refuse, 0, "", 0}, "{}"},
      {"error status", {backend::Fault::Status, 503, "{\"code\":200}", 0}, "{}"},
      {"a given body", {backend::Fault::Body, 200, "not json", 0}, "not json"},
      {"a delay past the time-out", {backend::Fault::Delay, 0, "", 1500}, "{}"},
      {"a slow body past the time-out", {backend::Fault::Slow, 0, "", 300}, "{}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Replaces the fault that the previous case set for this path.
    server->SetFault("/api/v1/ad/csj", c.fault);
    EXPECT_EQ(Await([&](ChannelWeb::TextCall cb) { web.Get(ChannelWeb::BackEnd::GameApi, "/api/v1/ad/csj?appkey=k&uuid=u", cb); }),
              c.expected);
  }
  // A short delay is only late.
  server->SetFault("/api/v1/ad/csj", {backend::Fault::Delay, 0, "", 100});
  EXPECT_NE(Await([&](ChannelWeb::TextCall cb) { web.Get(ChannelWeb::BackEnd::GameApi, "/api/v1/ad/csj?appkey=k&uuid=u", cb); }),
            "{}");
}

TEST_F(StandIn, IdentityValuesNeverReachItsOutput) {
  // The answer is ignored, since only the recorded request matters. The same identity is sent once
  // as a form and once as JSON, so both kinds of body pass through Describe().
  Await([&](ChannelWeb::TextCall cb) {
    web.PostForm(ChannelWeb::BackEnd::GameApi, "/api/v1/VerifyIdcard", Form({{"realName", "张三"}, {"cardNo", "110101199003074514"}}), cb);
  });
  Await([&](ChannelWeb::TextCall cb) {
    web.PostJson(ChannelWeb::BackEnd::MiniGame, "/wechat/id-card-verification", R"({"name":"张三","id_card":"110101199003074514"})", cb);
  });
  auto requests = server->Requests();
  ASSERT_EQ(requests.size(), 2u);
  for (const auto& r : requests) {
    std::string line = backend::Describe(r);
    EXPECT_EQ(line.find("张三"), std::string::npos) << line;
    EXPECT_EQ(line.find("110101199003074514"), std::string::npos) << line;
    // The path has to remain, so an empty line would not pass.
    EXPECT_NE(line.find(r.path), std::string::npos);
  }
}

TEST_F(StandIn, RankingsLastAcrossRunsInItsStateFile) {
  // Declared outside the loop, so the directory and its state file outlive both servers.
  testing_support::TempDir dir;
  const auto state = dir.path() / "state.json";
  for (int run = 0; run < 2; ++run) {
    // The configuration is empty, so a score found in the second run can only come from the state
    // file. The first server is destroyed at the end of its turn, before the second is created.
    backend::StandInBackEnd s(backend::Config{}, state);
    ASSERT_TRUE(s.Start(0, nullptr));
    // Built anew in each run, because the address belongs to the server just started.
    ChannelWeb w(s.BaseUrl(), s.BaseUrl());
    if (run == 0) {
      // Waiting for the answer makes sure that the upload has been handled before this server goes
      // away.
      Await([&](ChannelWeb::TextCall cb) {
        w.PostJson(ChannelWeb::BackEnd::MiniGame, "/wechat/set-ranking-list",
                   R"({"app_id":"g","user_id":"c","rank_key":"wu_lin_rank","score":12,"infos":{"name":"","avatar":"","userId":"c"}})", cb);
      });
    } else {
      auto root = reply::ParseObject(Await([&](ChannelWeb::TextCall cb) {
        w.PostJson(ChannelWeb::BackEnd::MiniGame, "/wechat/get-ranking-list",
                   R"({"app_id":"g","user_id":"c","rank_key":"wu_lin_rank","num_start":"1","num_end":"3"})", cb);
      }), nullptr);
      // Checked before the dereference below. No reason is asked for here, hence the null pointer
      // passed to the parser.
      ASSERT_TRUE(root);
      EXPECT_EQ((*root)["data"]["list"][0]["score"], 12);
    }
  }
}

}  // namespace
