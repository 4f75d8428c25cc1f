// Crash injection on the real game: `wuxia-idle --headless` plays the shipped content on one
// data folder (consent, taps on the fight, purchases and upgrades through player operations,
// so the modules save all the time) and is killed with SIGKILL at random instants, also
// during the first writes of a fresh start, then started again. After every kill the save
// tool's check passes and nothing was moved aside; the next start logs no unreadable file and
// no module that had a file starts from its default.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "ReliabilityRun.h"
#include "support/ChildProcess.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ChildProcess;

// One round of play: a tap on the fight, silver, and what it buys.
constexpr const char* kPlay =
    "tap Canvas/RootPanel/FightUI/FightArea\n"
    "player Currency.AddAmount 1 100000\n"
    "player WuXue.Upgrade 30010 1\n"
    "player Shop.ExecuteRefresh\n"
    "player Shop.Upgrade\n"
    "player Bag.Upgrade\n"
    "player Fangshi.OpenFangshi 1\n"
    "player Fangshi.LvupFangshi 1\n"
    "tap Canvas/RootPanel/FightUI/FightArea\n"
    "wait 0.15\n";

void WriteScript(const fs::path& file, bool fresh, int rounds) {
  std::ofstream out(file);
  out << "wait 3\n";
  if (fresh) out << "tap Canvas/OpenPanelMgr/APKYinsizhengcePanel/Bg/YesBtn\nwait 0.2\n";
  for (int i = 0; i < rounds; ++i) out << kPlay;
  out << "quit\n";
}

// Lines of a run that tell of a file the start could not use: a save file moved aside, a
// document its module could not read (it then starts from its default), or any error.
std::vector<std::string> TroubleLines(const std::string& out) {
  std::vector<std::string> found;
  size_t at = 0;
  for (size_t nl; at < out.size(); at = nl + 1) {
    nl = out.find('\n', at);
    if (nl == std::string::npos) nl = out.size();
    std::string line = out.substr(at, nl - at);
    if (line.find("cannot be read") != std::string::npos || line.find("_unreadable_") != std::string::npos ||
        line.find(".damaged") != std::string::npos || line.starts_with("[error]"))
      found.push_back(line);
  }
  return found;
}

TEST(GameKills, KilledAtRandomTheGameStartsAgainFromEveryFile) {
  const uint64_t seed = reliability::Seed();
  const uint64_t kills = reliability::EnvCount("WUXIA_GAME_KILLS", 24);
  const fs::path work = reliability::WorkFolder("game-" + std::to_string(seed));
  const fs::path dir = work / "data";
  fs::create_directories(dir);
  const fs::path fresh = work / "fresh.script", later = work / "later.script", last = work / "last.script";
  WriteScript(fresh, true, 400);
  WriteScript(later, false, 400);
  WriteScript(last, false, 3);
  std::mt19937_64 rng(seed);
  // A third of the kills come early, in the start-up and the first writes.
  std::uniform_int_distribution<int> early(0, 1200), anytime(0, 5000);

  uint64_t killed = 0;
  for (uint64_t kill = 0; kill <= kills && !::testing::Test::HasFailure(); ++kill) {
    const bool lastRun = kill == kills;  // the last start ends in order and is checked whole
    const bool consented = fs::exists(dir / "bassDataTest2YingsiZhengceKey");
    const int delayMs = kill % 3 == 0 ? early(rng) : anytime(rng);
    const std::string reproduce = "seed " + std::to_string(seed) + ", kill " + std::to_string(kill) + ", delay " +
                                  std::to_string(delayMs) + " ms, folder " + dir.string();
    const fs::path& script = lastRun ? last : consented ? later : fresh;
    std::string error;
    auto game = ChildProcess::Start({WUXIA_IDLE_BINARY, "--headless", "--data-dir", dir.string(), "--seed",
                                     std::to_string(seed + kill), "--script", script.string()},
                                    &error);
    ASSERT_TRUE(game) << error;
    if (!lastRun) {
      game->ReadFor(delayMs / 1000.0);
      game->Kill(SIGKILL);
    }
    const int status = game->Wait();
    if (WIFSIGNALED(status)) ++killed;
    else EXPECT_EQ(ChildProcess::Describe(status), "exit code 0") << game->output().substr(0, 4000) << "\n" << reproduce;
    // The start of this run read what the kill before it left.
    std::vector<std::string> trouble = TroubleLines(game->output());
    EXPECT_TRUE(trouble.empty()) << trouble.front() << "\n" << reproduce;

    auto check = ChildProcess::Start({WUXIA_SAVE_BINARY, "--check", dir.string()}, &error);
    ASSERT_TRUE(check) << error;
    const int checked = check->Wait();
    EXPECT_EQ(ChildProcess::Describe(checked), "exit code 0") << check->output() << reproduce;
    for (const auto& e : fs::directory_iterator(dir)) {
      const std::string n = e.path().filename().string();
      EXPECT_EQ(n.find(".damaged"), std::string::npos) << n << "\n" << reproduce;
      EXPECT_EQ(n.find("_unreadable_"), std::string::npos) << n << "\n" << reproduce;
    }
  }
  reliability::Figures("game", "kills " + std::to_string(killed) + ", seed " + std::to_string(seed));
  EXPECT_GE(killed, kills * 3 / 4) << "most runs must have been killed, not ended by themselves";
  reliability::DoneWith(work);
}

}  // namespace
