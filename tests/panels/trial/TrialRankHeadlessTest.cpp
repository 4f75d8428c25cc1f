// The shipped game, headless, against the stand-in back end on 剑尊's reward day: the damage
// ranking of the seeded players with the player third, its reward entry opening the reward
// with the 2-3 band, the claim paying it with the full-clear extra, and a second claim within
// the day refused; then the boss page reads each boss's own board for its reward.
#include <gtest/gtest.h>

#include <sys/wait.h>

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

// The same id goes into the device settings and into the seeded ranking, and this is what makes
// the third row the player's own.
constexpr const char* kAndroidId = "a1b2c3d4e5f60718";
constexpr const char* kPage = "Canvas/OpenPanelMgr/UIZJShiLianPanel/Root/Pages/UIZJShiLian_InfoPanel";

// Keeps the order of the text, on which the numbered saves in the test rely. A last line without a
// newline is still considered, and an empty text gives no lines.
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

// Returns the exit status, or -1 when the program could not start or did not exit normally. A
// comparison with 0 therefore covers all failures, and output then holds either the start error or
// what the program printed.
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

// Parses from the first brace, skipping the label in front of it. Parsing does not throw: bad text
// gives a discarded value and a line without a brace gives null, and neither of them is an object.
json Doc(const std::string& saveLine) {
  const size_t brace = saveLine.find('{');
  return brace == std::string::npos ? json() : json::parse(saveLine.substr(brace), nullptr, false);
}

// Gives -1 for an unreadable save and 0 for a currency that is not listed. A bigCnt other than "0"
// wins over cnt, so an entry with bigCnt "5000" and cnt 3 holds 5000.
int64_t Holds(const json& currency, int id) {
  if (!currency.is_object()) return -1;
  for (const auto& c : currency.value("data", json::array())) {
    if (c.value("configId", 0) != id) continue;
    const std::string big = c.value("bigCnt", std::string("0"));
    return big != "0" ? std::stoll(big) : c.value("cnt", int64_t{0});
  }
  return 0;
}

// Returns a copy of the boss's entry, since the array it is found in is a temporary, or null when
// the boss is not listed.
json Boss(const json& trial, int bossId) {
  if (!trial.is_object()) return json();
  for (const auto& b : trial.value("bossHurt", json::array()))
    if (b.value("bossId", 0) == bossId) return b;
  return json();
}

TEST(TrialRankHeadless, TheRewardDayPaysThePlayersBandOnceAgainstTheStandIn) {
  testing_support::TempDir work;
  const fs::path data = work.path() / "data";
  fs::create_directories(data);

  const int port = testing_support::LoopbackServer::UnusedPort();
  backend::Config config;
  // Tuesday 2026-12-29 11:00 in China: the day after 剑尊's Monday.
  config.clockMode = backend::Config::Fixed;
  // This is 03:00 UTC, which is 11:00 in China.
  config.clockValue = 1798513200;
  // The player's 100 is the lowest of three scores, so the rank is 3 and the reward band is 2-3.
  config.rankings["shilian_boss_hurt_10010"] = {
      {"s1", "甲", "", 9000}, {"s2", "乙", "", 5000}, {kAndroidId, "", "", 100}};
  backend::StandInBackEnd server(config);
  std::string error;
  ASSERT_TRUE(server.Start(port, &error)) << error;

  json settings = json::parse(server.SettingsJson());
  // The game's clock is set separately and must name the same moment as the server's. The claim
  // time checked near the end is compared with this text.
  settings["automation"]["clock"] = "12/29/2026 11:00:00 AM";
  settings["device"]["androidId"] = kAndroidId;
  const fs::path settingsFile = work.path() / "settings.json";
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before the game reads it.
  std::ofstream(settingsFile) << settings.dump();

  std::string out;
  for (const auto& [key, text] : std::vector<std::pair<std::string, std::string>>{
           {"YingsiZhengceKey", "1"},
           {"ZhenWuDian", R"({"passLvCnt":1})"},
           {"SystemOpen", R"({"data":[true,true,true,true,true,true,true,true,true,true,true,true,true,true]})"},
           {"Guid", R"({"id":1,"isNew":false})"},
           // Yesterday's best on 剑尊 (100, kept as best x 10 + 3).
           {"ZJShiLian", R"({"challengePersonRandValue":1.2,"bossHurt":[{"bossId":10010,"hurt":1003,"lastGetRewardTime":""}],"isGetRankReward":false,"rewardLookRed":true})"}}) {
    // Each save is written by its own run of the encoder into the directory the game is later
    // started on, so all of them must succeed before the launch.
    ASSERT_EQ(RunProgram({WUXIA_SAVE_BINARY, "--encode", key, text, "--data-dir", data.string()}, &out), 0) << out;
  }
  const fs::path script = work.path() / "trial.script";
  // The three "player saves" steps mark the stages compared later: before the claim, after it, and
  // after the refused second claim. The "wait-net" steps follow the actions that may talk to the
  // server, so the next dump sees their outcome.
  std::ofstream(script) << "wait 1\n"
                           "player UIZJShiLianRankPanel.Open 10010\n"
                           "wait-net 5\n"
                           "wait 2\n"
                           "dump Canvas/OpenPanelMgr/UIZJShiLianRankPanel/AnimNode/me\n"
                           "tap Canvas/OpenPanelMgr/UIZJShiLianRankPanel/AnimNode/rewardEnter\n"
                           "wait-net 5\n"
                           "wait 1\n"
                           "dump Canvas/OpenPanelMgr/UIZJShiLianRankRewardPanel\n"
                           "player saves ZJShiLian Currency\n"
                           "tap Canvas/OpenPanelMgr/UIZJShiLianRankRewardPanel/AnimNode/My/btnGet\n"
                           "wait-net 5\n"
                           "wait 1\n"
                           "player saves ZJShiLian Currency\n"
                           // The day's flag cleared by hand: only the 24-hour rule stands in the way.
                           "player ZJShiLian.SetRankReward 0\n"
                           "tap Canvas/OpenPanelMgr/UIZJShiLianRankRewardPanel/AnimNode/btnClose\n"
                           "wait 1\n"
                           "player UIZJShiLianRankRewardPanel.Open 10010\n"
                           "wait 1\n"
                           "tap Canvas/OpenPanelMgr/UIZJShiLianRankRewardPanel/AnimNode/My/btnGet\n"
                           "wait-net 5\n"
                           "wait 0.5\n"
                           "dump Canvas/UIMorePiaoZiAddin\n"
                           "player saves ZJShiLian Currency\n"
                           "tap Canvas/OpenPanelMgr/UIZJShiLianRankRewardPanel/AnimNode/btnClose\n"
                           "wait 1\n"
                           // The boss page: Wednesday's 枪尊 is selected; its reward entry reads its board
                           // first. Within ten seconds 剑尊's entry must read 剑尊's board again.
                           "tap Canvas/RootPanel/MainPanel/R/ZJShiLianBtn/CtrlShow\n"
                           "wait 1\n"
                           "tap " + std::string(kPage) + "/RankReward\n"
                           "wait-net 5\n"
                           "wait 1\n"
                           "dump Canvas/OpenPanelMgr/UIZJShiLianRankRewardPanel/AnimNode/txtTitle\n"
                           "tap Canvas/OpenPanelMgr/UIZJShiLianRankRewardPanel/AnimNode/btnClose\n"
                           "wait 0.5\n"
                           "tap " + std::string(kPage) + "/bossRoot/UIZJShiLianBossHeadItem\n"
                           "wait 0.5\n"
                           "tap " + std::string(kPage) + "/RankReward\n"
                           "wait-net 5\n"
                           "wait 1\n"
                           "dump Canvas/OpenPanelMgr/UIZJShiLianRankRewardPanel\n"
                           "quit\n";
  ASSERT_EQ(RunProgram({WUXIA_IDLE_BINARY, "--headless", "--data-dir", data.string(), "--settings",
                        settingsFile.string(), "--script", script.string()},
                       &out),
            0)
      << out.substr(0, 8000);

  // The own row: third, with the stored score the stand-in holds.
  const size_t me = out.find("me [Image, UIZJShiLianRankItem");
  ASSERT_NE(me, std::string::npos) << out.substr(0, 8000);
  // The window of 500 characters keeps the search to the start of the player's row, so a score in
  // another part of the output cannot satisfy it.
  const std::string meRow = out.substr(me, 500);
  EXPECT_NE(meRow.find("txtCnt [Text] \"100\""), std::string::npos) << meRow;

  // The reward panel: rank 3 as its badge, the cells of band 2-3, the claim offered.
  const size_t reward = out.find("UIZJShiLianRankRewardPanel [");
  ASSERT_NE(reward, std::string::npos) << out.substr(0, 8000);
  // Cut at the next save line, because the script dumps this panel again later and a match there
  // would prove nothing about this moment.
  const std::string panel = out.substr(reward, out.find("save ZJShiLian", reward) - reward);
  EXPECT_NE(panel.find("剑尊排行奖励"), std::string::npos) << panel.substr(0, 3000);
  // The quotes are part of the search: without them "7" would be found inside "70".
  for (const char* cell : {"\"140\"", "\"70\"", "\"7\""}) EXPECT_NE(panel.find(cell), std::string::npos) << cell;
  // An inactive object has "(inactive)" straight after its name, as txtRank does below, so the
  // bracket directly after btnGet means that the button is showing.
  EXPECT_NE(panel.find(" btnGet [Image, Button]"), std::string::npos) << "the claim is not offered";
  const size_t my = panel.find("My [Image]");
  ASSERT_NE(my, std::string::npos) << panel.substr(0, 3000);
  const std::string own = panel.substr(my, 400);
  EXPECT_NE(own.find("imgRank [Image]\n"), std::string::npos) << "rank 3 shows its badge\n" << own;
  EXPECT_NE(own.find("txtRank (inactive)"), std::string::npos) << own;

  const auto trialSaves = LinesWith(out, "save ZJShiLian ");
  const auto currencySaves = LinesWith(out, "save Currency ");
  // Fatal, because the stages are picked by index from here on.
  ASSERT_EQ(trialSaves.size(), 3u) << out.substr(0, 8000);
  ASSERT_EQ(currencySaves.size(), 3u);
  const json before = Doc(trialSaves[0]), after = Doc(trialSaves[1]), again = Doc(trialSaves[2]);
  // The defaults in these reads are the opposite of, or differ from, the expected values. A
  // missing key therefore fails the check instead of passing unnoticed.
  EXPECT_FALSE(before.value("isGetRankReward", true));
  EXPECT_EQ(Boss(before, 10010).value("hurt", int64_t{0}), 1003);
  EXPECT_TRUE(after.value("isGetRankReward", false));
  // The claim sets the stored hurt to 0 and stamps the time, so the 1003 seen before is gone.
  EXPECT_EQ(Boss(after, 10010).value("hurt", int64_t{-1}), 0);
  // A prefix match that leaves the seconds open, since the script has already waited a while when
  // the claim is made.
  EXPECT_EQ(Boss(after, 10010).value("lastGetRewardTime", std::string()).rfind("12/29/2026 11:00:", 0), 0u)
      << trialSaves[1];

  const json c0 = Doc(currencySaves[0]), c1 = Doc(currencySaves[1]), c2 = Doc(currencySaves[2]);
  // Only differences are compared, so what the player held before does not matter. Currencies 14
  // and 15 both gain 7, which the single "7" looked for in the panel could not tell apart.
  EXPECT_EQ(Holds(c1, 6) - Holds(c0, 6), 140);
  EXPECT_EQ(Holds(c1, 12) - Holds(c0, 12), 70);
  EXPECT_EQ(Holds(c1, 14) - Holds(c0, 14), 7);
  EXPECT_EQ(Holds(c1, 15) - Holds(c0, 15), 7);
  EXPECT_EQ(Holds(c1, 9) - Holds(c0, 9), 1) << "the full-clear extra";

  // The second claim within the day: refused with the toast, nothing paid, the day claimed.
  const size_t second = out.find(trialSaves[1]);
  ASSERT_NE(second, std::string::npos);
  EXPECT_NE(out.find("奖励已领取，请勿重复领取", second), std::string::npos) << out.substr(second, 3000);
  EXPECT_EQ(Holds(c2, 6), Holds(c1, 6));
  // The script had cleared this flag by hand, so finding it set shows that the refusal marks the
  // day as claimed again. The unchanged time below shows that it does not restart the 24 hours.
  EXPECT_TRUE(again.value("isGetRankReward", false));
  EXPECT_EQ(Boss(again, 10010).value("lastGetRewardTime", std::string()),
            Boss(after, 10010).value("lastGetRewardTime", std::string()));

  // The board reads, in order: 剑尊's top 100 for the ranking, then from the boss page 枪尊's
  // top 3 and, seconds later, 剑尊's top 3 again: another boss's fresh board is no stand-in.
  std::vector<std::string> reads;
  // Keeps only ranking reads whose body is a JSON object. The end of the range may arrive as a
  // string or as a number, and both are turned into the same text.
  for (const auto& r : server.Requests()) {
    if (r.path != "/wechat/get-ranking-list") continue;
    auto body = json::parse(r.body, nullptr, false);
    if (!body.is_object()) continue;
    const json end = body.value("num_end", json());
    reads.push_back(body.value("rank_key", "") + " " + (end.is_string() ? end.get<std::string>() : end.dump()));
  }
  // The exact list also shows what was not read: opening the reward from the ranking panel, and
  // opening it again directly, caused no further read of the board.
  EXPECT_EQ(reads, (std::vector<std::string>{"shilian_boss_hurt_10010 100", "shilian_boss_hurt_20010 3",
                                             "shilian_boss_hurt_10010 3"}));
  const size_t pageReward = out.find("txtTitle [Text] \"枪尊排行奖励\"");
  ASSERT_NE(pageReward, std::string::npos) << out.substr(second, 6000);
  // 剑尊's reward from the page shows 剑尊's own board: the player third with the 2-3 band.
  const size_t last = out.rfind("UIZJShiLianRankRewardPanel [");
  // The last panel dump must come after the spear boss's title, or the checks below would be
  // looking at a panel opened before the boss page.
  ASSERT_GT(last, pageReward);
  const std::string lastPanel = out.substr(last);
  EXPECT_NE(lastPanel.find("剑尊排行奖励"), std::string::npos) << lastPanel.substr(0, 3000);
  const size_t lastMy = lastPanel.find("My [Image]");
  ASSERT_NE(lastMy, std::string::npos);
  EXPECT_NE(lastPanel.substr(lastMy, 400).find("imgRank [Image]\n"), std::string::npos) << lastPanel.substr(lastMy, 400);
  // The band's cells are still listed although the reward has been claimed by now.
  EXPECT_NE(lastPanel.find("Cnt [Text] \"140\""), std::string::npos);
}

}  // namespace
