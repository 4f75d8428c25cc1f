// The shipped game, headless, against the stand-in back end: the ranking button opens the
// world ranking with the seeded players and the player's own row, the stand-in keeps the
// uploaded score, and the weekly reward is claimed on its day.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "StandInBackEnd.h"
#include "support/ChildProcess.h"
#include "support/Harness.h"
#include "support/LoopbackServer.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;
using testing_support::ChildProcess;

// Lines of `text` that contain `part`, in order.
std::vector<std::string> LinesWith(const std::string& text, const std::string& part) {
  std::vector<std::string> out;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    if (line.find(part) != std::string::npos) out.push_back(line);
    at = end + 1;
  }
  return out;
}

int RunProgram(const std::vector<std::string>& argv, std::string* output) {
  std::string error;
  auto p = ChildProcess::Start(argv, &error);
  if (!p) {
    *output = error;
    return -1;
  }
  const int status = p->Wait();
  *output = p->output();
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(RankingHeadless, TheButtonShowsTheBoardAndTheRewardIsClaimedOnItsDay) {
  testing_support::TempDir work;
  const fs::path files = work.path() / "files", data = work.path() / "data";
  fs::create_directories(files);
  fs::create_directories(data);
  fs::copy_file(testing_support::FixturePath("panels/AddressResources/Texture/System/3.png"), files / "a.png");

  const int port = testing_support::LoopbackServer::UnusedPort();
  const std::string base = "http://127.0.0.1:" + std::to_string(port);
  backend::Config config;
  // Monday 2026-12-28 11:00 in China.
  config.clockMode = backend::Config::Fixed;
  config.clockValue = 1798426800;
  config.filesDir = files;
  config.rankings["worldRank_pass_cnt"] = {{"s1", "甲", base + "/files/a.png", 90},
                                           {"s2", "乙", base + "/files/a.png", 60},
                                           {"s3", "丙", "", 45}};
  backend::StandInBackEnd server(config);
  std::string error;
  ASSERT_TRUE(server.Start(port, &error)) << error;

  json settings = json::parse(server.SettingsJson());
  settings["automation"]["clock"] = "12/28/2026 11:00:00 AM";
  settings["device"]["androidId"] = "a1b2c3d4e5f60718";
  const fs::path settingsFile = work.path() / "settings.json";
  std::ofstream(settingsFile) << settings.dump();

  // Consent given and one full clear at the first level: a world score of 30.
  std::string out;
  for (const auto& [key, text] : std::vector<std::pair<std::string, std::string>>{
           {"YingsiZhengceKey", "1"},
           {"ZhenWuDian", R"({"passLvCnt":1})"},
           // Every feature already open: no unlock pop-up covers the screen.
           {"SystemOpen", R"({"data":[true,true,true,true,true,true,true,true,true,true,true,true,true,true]})"},
           // The opening story already seen: it would cover the main screen.
           {"Guid", R"({"id":1,"isNew":false})"}}) {
    ASSERT_EQ(RunProgram({WUXIA_SAVE_BINARY, "--encode", key, text, "--data-dir", data.string()}, &out), 0) << out;
  }
  const fs::path script = work.path() / "rank.script";
  // The reward panel is opened at 11:00 sharp on the game clock, three hours before its close.
  std::ofstream(script) << "wait 1\n"
                           "tap Canvas/RootPanel/MainPanel/R/rankBtn\n"
                           "wait-net 5\n"
                           "wait 3\n"
                           "dump Canvas/OpenPanelMgr/UIWxRankPanel/AnimNode/RankView\n"
                           "dump Canvas/OpenPanelMgr/UIWxRankPanel/AnimNode/me\n"
                           "player clock 12/28/2026 11:00:00 AM\n"
                           "tap Canvas/OpenPanelMgr/UIWxRankPanel/AnimNode/btnReward\n"
                           "wait 0.5\n"
                           "dump Canvas/OpenPanelMgr/UIWxRankRewardPanel/AnimNode/txtTimeState\n"
                           "dump Canvas/OpenPanelMgr/UIWxRankRewardPanel/AnimNode/My/btnGet\n"
                           "player saves PlayerRank Currency\n"
                           "tap Canvas/OpenPanelMgr/UIWxRankRewardPanel/AnimNode/My/btnGet\n"
                           "wait 1\n"
                           "player saves PlayerRank Currency\n"
                           "quit\n";
  ASSERT_EQ(RunProgram({WUXIA_IDLE_BINARY, "--headless", "--data-dir", data.string(), "--settings", settingsFile.string(),
                 "--script", script.string()},
                &out),
            0)
      << out.substr(0, 6000);

  // The seeded players by score above the player, who is fourth; the own row says so too.
  const auto names = LinesWith(out, "txtName [Text]");
  ASSERT_GE(names.size(), 5u) << out.substr(0, 6000);
  EXPECT_NE(names[0].find("\"甲\""), std::string::npos) << names[0];
  EXPECT_NE(names[1].find("\"乙\""), std::string::npos) << names[1];
  EXPECT_NE(names[2].find("\"丙\""), std::string::npos) << names[2];
  const auto powers = LinesWith(out, "txtPower [Text]");
  ASSERT_GE(powers.size(), 5u);
  EXPECT_NE(powers[0].find("\"90\""), std::string::npos);
  EXPECT_NE(powers[2].find("\"45\""), std::string::npos);
  const size_t me = out.find("me [Image, UIWxRankItem");
  ASSERT_NE(me, std::string::npos) << out.substr(0, 6000);
  const std::string meRow = out.substr(me, 400);
  EXPECT_NE(meRow.find("txtRank [Text] \"4\""), std::string::npos) << meRow;
  EXPECT_NE(meRow.find("txtPower [Text] \"30\""), std::string::npos) << meRow;

  // The stand-in holds the uploaded score.
  bool uploaded = false;
  for (const auto& r : server.Requests()) {
    if (r.path != "/wechat/set-ranking-list") continue;
    auto body = json::parse(r.body, nullptr, false);
    if (body.is_object() && body.value("rank_key", "") == "worldRank_pass_cnt" && body.value("score", 0) == 30)
      uploaded = true;
  }
  EXPECT_TRUE(uploaded);

  // The reward panel counts down to 14:00 and offers the claim; the claim pays the 4-10 band.
  EXPECT_NE(out.find("领奖剩余：03:00:00"), std::string::npos) << out.substr(0, 6000);
  EXPECT_NE(out.find("\nbtnGet [Image, Button]"), std::string::npos) << "the claim is not offered";
  const auto ranksSaved = LinesWith(out, "save PlayerRank ");
  ASSERT_EQ(ranksSaved.size(), 2u);
  EXPECT_NE(ranksSaved[0].find("\"isGetRankReward\":false"), std::string::npos);
  EXPECT_NE(ranksSaved[1].find("\"isGetRankReward\":true"), std::string::npos);
  const auto currency = LinesWith(out, "save Currency ");
  ASSERT_EQ(currency.size(), 2u);
  auto ingots = [](const std::string& line) -> int64_t {
    auto doc = json::parse(line.substr(line.find('{')), nullptr, false);
    if (!doc.is_object()) return -1;
    for (const auto& c : doc.value("data", json::array())) {
      if (c.value("configId", 0) != 12) continue;
      const std::string big = c.value("bigCnt", std::string("0"));
      return big != "0" ? std::stoll(big) : c.value("cnt", int64_t{0});
    }
    return 0;
  };
  EXPECT_EQ(ingots(currency[1]) - ingots(currency[0]), 200) << currency[0] << "\n" << currency[1];
}

}  // namespace
