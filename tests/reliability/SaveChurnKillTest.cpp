// Crash injection on the local save files: the churn program writes documents through the
// channel layer, is killed with SIGKILL at a random instant and started again on the same
// folder, hundreds of times. After every kill each save file holds the last document its key
// finished or the one it had begun, the local data version counts exactly the finished saves
// (and at most the one in flight), nothing was moved aside, and the next start reads the save
// files, never a temporary one left by the kill.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ReliabilityRun.h"
#include "channel/Chuanshanjia.h"
#include "core/SaveSystem.h"
#include "engine/platform/JsonParse.h"
#include "support/ChildProcess.h"
#include "support/Harness.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ChildProcess;

constexpr int kKeys = 6;

struct Line {
  std::string verb, key, value;
};

// The whole lines of a run's output (a line cut by the kill is not one).
std::vector<Line> Lines(const std::string& out) {
  std::vector<Line> lines;
  size_t at = 0;
  for (size_t nl; (nl = out.find('\n', at)) != std::string::npos; at = nl + 1) {
    std::istringstream in(out.substr(at, nl - at));
    Line l;
    in >> l.verb >> l.key >> l.value;
    lines.push_back(l);
  }
  return lines;
}

std::string PerSecond(uint64_t n, double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", seconds > 0 ? n / seconds : 0.0);
  return text;
}

bool IsNoCloud(const std::string& key) { return std::stoi(key.substr(5)) % 3 == 2; }

// What the driver knows of one key: the seq its file must hold (none before the first save).
struct KeyState {
  std::optional<int64_t> stored;
};

class ChurnKills : public ::testing::Test {
 protected:
  void SetUp() override { SaveSystem::ResetToDefaults(); }

  // Checks the folder after a kill against what the run printed; false with the reason.
  bool CheckFolder(const fs::path& dir, std::map<std::string, KeyState>& keys, const std::vector<Line>& run,
                   int64_t& version, std::string& why, int& temporaries) {
    // Replay the run: the finished saves, and the one in flight.
    std::optional<Line> inFlight;
    int64_t startVersion = version;
    int64_t doneVersioned = 0;
    bool started = false;
    for (const Line& l : run) {
      if (l.verb == "start") {
        started = true;
        if (std::to_string(version) != l.key) {
          why = "the run started with the local data version " + l.key + ", the folder held " + std::to_string(version);
          return false;
        }
      } else if (l.verb == "loaded") {
        const KeyState& k = keys[l.key];
        const std::string want = k.stored ? std::to_string(*k.stored) : "none";
        if (l.value != want) {
          why = "the start loaded " + l.key + " " + l.value + " where its save file held " + want;
          return false;
        }
      } else if (l.verb == "begin") {
        inFlight = l;
      } else if (l.verb == "done") {
        if (!inFlight || inFlight->key != l.key || inFlight->value != l.value) {
          why = "done " + l.key + " " + l.value + " without its begin";
          return false;
        }
        keys[l.key].stored = std::stoll(l.value);
        if (!IsNoCloud(l.key)) ++doneVersioned;
        inFlight.reset();
      } else if (l.verb == "wrong" || l.verb == "failed") {
        why = "the churn program said: " + l.verb + " " + l.key + " " + l.value;
        return false;
      }
    }
    if (!started) return true;  // killed before it read anything: nothing changed

    // Every save file decodes and holds the finished seq or the one begun after it.
    bool inFlightWritten = false;
    for (int i = 0; i < kKeys; ++i) {
      const std::string key = "Churn" + std::to_string(i);
      const KeyState& k = keys[key];
      corvane::StoredDocument doc = corvane::ReadSaveFile(dir / (std::string(corvane::Chuanshanjia::key) + key));
      const bool flying = inFlight && inFlight->key == key;
      if (doc.status == corvane::StoredDocument::Missing) {
        if (k.stored) {
          why = key + ": its save file is gone (held seq " + std::to_string(*k.stored) + ")";
          return false;
        }
        continue;
      }
      if (doc.status == corvane::StoredDocument::Unreadable) {
        why = key + ": torn save file (" + doc.reason + ")";
        return false;
      }
      nlohmann::json j = nlohmann::json::parse(doc.document, nullptr, false);
      if (!j.is_object() || !j["seq"].is_number_integer() || j["key"] != key) {
        why = key + ": the save file holds another document: " + doc.document.substr(0, 80);
        return false;
      }
      const int64_t seq = j["seq"].get<int64_t>();
      if (flying && seq == std::stoll(inFlight->value)) {
        inFlightWritten = true;
        keys[key].stored = seq;  // the next start goes on from it
      } else if (!k.stored || seq != *k.stored) {
        why = key + ": the save file holds seq " + std::to_string(seq) + ", the last finished was " +
              (k.stored ? std::to_string(*k.stored) : "none") + (flying ? " and " + inFlight->value + " was begun" : "");
        return false;
      }
    }

    // The preferences parse, and the version counts the finished saves (+ the one in flight).
    std::string error;
    // No preferences yet (no versioned save finished) reads as an empty set.
    const bool hasPrefs = fs::exists(dir / "prefs.json");
    std::optional<nlohmann::json> prefs =
        hasPrefs ? engine::ParseJson(testing_support::Slurp(dir / "prefs.json"), &error, 64) : nlohmann::json::object();
    if (!prefs || !prefs->is_object()) {
      why = "prefs.json does not parse: " + error;
      return false;
    }
    int64_t stored = 1;
    if (prefs->contains("wx_data_version")) {
      const nlohmann::json& v = (*prefs)["wx_data_version"];
      if (!v.is_string()) {
        why = "wx_data_version is not a text";
        return false;
      }
      stored = std::stoll(v.get<std::string>());
    }
    const int64_t finished = startVersion + doneVersioned;
    const bool versionedInFlight = inFlight && !IsNoCloud(inFlight->key);
    if (stored != finished && !(versionedInFlight && stored == finished + 1)) {
      why = "wx_data_version is " + std::to_string(stored) + " after " + std::to_string(doneVersioned) +
            " finished saves from " + std::to_string(startVersion);
      return false;
    }
    // The version grows only after the file is written.
    if (versionedInFlight && stored == finished + 1 && !inFlightWritten) {
      why = "wx_data_version counts the save of " + inFlight->key + " whose file was not written";
      return false;
    }
    version = stored;

    // Nothing was moved aside; what is left besides the save files is the lock, the
    // preferences and temporaries of the write the kill cut short.
    for (const auto& e : fs::directory_iterator(dir)) {
      const std::string n = e.path().filename().string();
      if (n == ".lock" || n == "prefs.json") continue;
      if (n.find(".tmp.") != std::string::npos) {
        ++temporaries;
        continue;
      }
      bool known = false;
      for (int i = 0; i < kKeys; ++i) known |= n == std::string(corvane::Chuanshanjia::key) + "Churn" + std::to_string(i);
      if (!known) {
        why = "unexpected file " + n + " (moved aside?)";
        return false;
      }
    }
    return true;
  }
};

TEST_F(ChurnKills, EveryKillLeavesTheOldOrTheNewWholeDocument) {
  const uint64_t seed = reliability::Seed();
  const uint64_t kills = reliability::EnvCount("WUXIA_CHURN_KILLS", 150);
  const fs::path dir = reliability::WorkFolder("churn-" + std::to_string(seed)) / "data";
  std::mt19937_64 rng(seed);
  // Most kills land in the first writes of a run; some let it go on a while.
  std::uniform_int_distribution<int> shortDelay(0, 60), longDelay(0, 400);

  std::map<std::string, KeyState> keys;
  int64_t version = 1;
  uint64_t inWrite = 0, cycles = 0, runs = 0;
  int temporaries = 0;
  const auto begin = std::chrono::steady_clock::now();
  for (uint64_t kill = 0; kill < kills && !HasFailure(); ++kill) {
    const int delayMs = kill % 8 == 7 ? longDelay(rng) : shortDelay(rng);
    const std::string reproduce = "seed " + std::to_string(seed) + ", kill " + std::to_string(kill) + ", delay " +
                                  std::to_string(delayMs) + " ms after the first write, folder " + dir.string();
    std::string error;
    auto child = ChildProcess::Start({WUXIA_SAVE_CHURN_BINARY, "--data-dir", dir.string(), "--keys",
                                      std::to_string(kKeys), "--seed", std::to_string(seed + kill)},
                                     &error);
    ASSERT_TRUE(child) << error;
    // The delay runs from the first write, once the start has read every key.
    ASSERT_TRUE(child->ReadUntilLine("begin ", 30)) << "no write began: " << child->output() << "\n" << reproduce;
    child->ReadFor(delayMs / 1000.0);
    child->Kill(SIGKILL);
    const int status = child->Wait();
    ASSERT_TRUE(WIFSIGNALED(status)) << "the churn program ended by itself (" << ChildProcess::Describe(status)
                                     << "): " << child->output().substr(0, 2000) << "\n" << reproduce;
    ++runs;
    std::vector<Line> lines = Lines(child->output());
    for (const Line& l : lines) cycles += l.verb == "done";
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
      if (it->verb == "done") break;
      if (it->verb == "begin") {
        ++inWrite;
        break;
      }
    }
    std::string why;
    ASSERT_TRUE(CheckFolder(dir, keys, lines, version, why, temporaries)) << why << "\n" << reproduce;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  reliability::Figures("churn", "kills " + std::to_string(runs) + ", during a write " + std::to_string(inWrite) +
                                    ", torn or lost files 0, save cycles " + std::to_string(cycles) + ", cycles/s " + PerSecond(cycles, seconds) + ", temporaries left " +
                                    std::to_string(temporaries) + ", seed " + std::to_string(seed));
  // The run must have hit writes in flight, or it proved nothing about them.
  EXPECT_GT(inWrite, runs / 4) << "too few kills fell between begin and done";
  reliability::DoneWith(dir.parent_path());
}

}  // namespace
