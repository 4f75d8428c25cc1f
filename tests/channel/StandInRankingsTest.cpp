// The stand-in back end's rankings: the latest score per app id, ranking key and user, the
// positions asked for with ranks from 1 and the asker's own row, seeded named rows, and the
// province sums of each player's latest value.
#include <gtest/gtest.h>

#include <functional>

#include <nlohmann/json.hpp>

#include "StandInBackEnd.h"
#include "channel/ChannelWeb.h"
#include "channel/WebReply.h"
#include "core/PlatformAddin.h"
#include "engine/scene/GameObject.h"
#include "support/Harness.h"
#include "support/core/FakePlatform.h"

namespace {

using corvane::ChannelWeb;
using json = nlohmann::json;

class StandInRankings : public ::testing::Test {
 protected:
  StandInRankings() {
    backend::Config c;
    // The seeds name no app id, so they show up on this key's board for app "g" as well as for
    // "h". The other keys used below start empty.
    c.rankings["wu_lin_rank"] = {{"s1", "甲", "", 30}, {"s2", "乙", "", 50}};
    c.provinces["江苏"] = 7;
    server = std::make_unique<backend::StandInBackEnd>(c);
    // A failed start is reported with EXPECT because a googletest ASSERT cannot be used in a
    // constructor. BaseUrl is read after this line, once the server is running.
    EXPECT_TRUE(server->Start(0, nullptr));
    engine::GameObject::Create("PlatformAddin")->AddComponent<PlatformAddin>();
    web = ChannelWeb(server->BaseUrl(), server->BaseUrl());
  }
  json Post(const std::string& path, const json& body) {
    // The marker differs from an empty text, so an empty reply ends the wait as well. If no reply
    // comes in time, the marker itself is parsed, fails as JSON, and Post returns a null value.
    std::string got = "<none>";
    web.PostJson(ChannelWeb::BackEnd::MiniGame, path, body.dump(), [&](const std::string& t) { got = t; });
    h.StepUntil([&] { return got != "<none>"; }, 5);
    auto root = corvane::reply::ParseObject(got, nullptr);
    return root ? *root : json();
  }
  void Set(const std::string& app, const std::string& user, const std::string& key, int64_t score) {
    Post("/wechat/set-ranking-list", {{"app_id", app}, {"user_id", user}, {"rank_key", key}, {"score", score},
                                      {"infos", {{"name", ""}, {"avatar", ""}, {"userId", user}}}});
  }
  // Positions are sent as text and count from 1, both ends included. If Post returned null,
  // indexing it yields null data.
  json Get(const std::string& app, const std::string& user, const std::string& key, int from, int to) {
    return Post("/wechat/get-ranking-list", {{"app_id", app}, {"user_id", user}, {"rank_key", key},
                                             {"num_start", std::to_string(from)}, {"num_end", std::to_string(to)}})["data"];
  }
  // "user:score" of each row.
  static std::vector<std::string> Rows(const json& data) {
    std::vector<std::string> out;
    // Builds texts of rank, user id and score, such as "1 s2:50", so one vector comparison checks
    // order, ranks and scores together.
    for (auto& r : data["list"])
      out.push_back(std::to_string(r["rank"].get<int>()) + " " + r["info"]["userId"].get<std::string>() + ":" +
                    std::to_string(r["score"].get<int64_t>()));
    return out;
  }

  // Members are destroyed in reverse order: the client goes before the server, and the platform
  // scope outlives both.
  FakePlatformScope platform;
  testing_support::Harness h;
  std::unique_ptr<backend::StandInBackEnd> server;
  ChannelWeb web;
};

TEST_F(StandInRankings, TheLatestScoreCountsPerAppKeyAndUser) {
  Set("g", "u", "wu_lin_rank", 40);
  Set("g", "u", "wu_lin_rank", 10);  // lower, but the latest
  Set("g", "u", "worldRank_pass_cnt", 99);
  Set("h", "u", "wu_lin_rank", 70);
  using V = std::vector<std::string>;
  // The latest 10 puts u below both seeds; keeping the best score, 40, would have put u second.
  EXPECT_EQ(Rows(Get("g", "u", "wu_lin_rank", 1, 10)), (V{"1 s2:50", "2 s1:30", "3 u:10"}));
  EXPECT_EQ(Rows(Get("h", "u", "wu_lin_rank", 1, 10)), (V{"1 u:70", "2 s2:50", "3 s1:30"}));
  EXPECT_EQ(Rows(Get("g", "u", "worldRank_pass_cnt", 1, 10)), (V{"1 u:99"}));
  // A seeded player's upload keeps the seed's name.
  Set("g", "s1", "wu_lin_rank", 60);
  // The asker x has no score here. Set uploads an empty name, yet the row still reads 甲 while its
  // score rises from 30 to 60.
  json board = Get("g", "x", "wu_lin_rank", 1, 1);
  EXPECT_EQ(Rows(board), (V{"1 s1:60"}));
  EXPECT_EQ(board["list"][0]["info"]["name"], "甲");
}

TEST_F(StandInRankings, PositionsAndTheAskersOwnRow) {
  // Scores rise with the number, so player i has rank 6 - i: p5 leads with 50 and p1 is fifth with
  // 10.
  for (int i = 1; i <= 5; ++i) Set("g", "p" + std::to_string(i), "k", i * 10);
  struct Case {
    int from, to;
    std::string user;
    std::vector<std::string> rows;
    // The asker's rank does not depend on the window: p1 is fifth although 2..3 was asked for. It
    // is 0 for a user without a score.
    int meRank;
  };
  const std::vector<Case> cases{
      {1, 3, "p5", {"1 p5:50", "2 p4:40", "3 p3:30"}, 1},
      {2, 3, "p1", {"2 p4:40", "3 p3:30"}, 5},
      {4, 100, "p3", {"4 p2:20", "5 p1:10"}, 3},
      {6, 9, "nobody", {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + ".." + std::to_string(c.to));
    json data = Get("g", c.user, "k", c.from, c.to);
    EXPECT_EQ(Rows(data), c.rows);
    EXPECT_EQ(data["me"]["rank"], c.meRank);
    EXPECT_EQ(data["me"]["info"]["userId"], c.user);
  }
}

TEST_F(StandInRankings, ProvincesSumEachPlayersLatestValuePerApp) {
  auto set = [&](const std::string& app, const std::string& user, const std::string& province, int64_t score) {
    Post("/wechat/set-province-score", {{"app_id", app}, {"user_id", user}, {"province", province}, {"score", score}});
  };
  set("g", "a", "北京", 5);
  set("g", "a", "北京", 8);  // replaces a's 5
  set("g", "b", "北京", 1);
  set("g", "c", "江苏", 3);
  set("g", "d", "天津", 2);
  set("g", "d", "上海", 4);  // d moved: counts for 上海 only
  set("h", "e", "天津", 100);
  json data = Post("/wechat/get-province-score", {{"app_id", "g"}})["data"];
  std::vector<std::string> got;
  for (auto& r : data) got.push_back(r["province"].get<std::string>() + ":" + std::to_string(r["score"].get<int64_t>()));
  // Highest sum first: 江苏 has c's 3 plus the seeded 7, 北京 has a's 8 plus b's 1. 天津 is absent
  // because d left it and e's 100 belongs to app "h".
  EXPECT_EQ(got, (std::vector<std::string>{"江苏:10", "北京:9", "上海:4"}));
}

}  // namespace
