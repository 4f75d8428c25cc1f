// Writes save documents through the channel layer without end, so that a test can kill it at
// any instant and look at what the kill left.
//   wuxia-save-churn --data-dir DIR [--keys K] [--seed N] [--rounds N] [--settings FILE]
// In rounds, it writes for each of K keys ("Churn0", ...) the document
// {"key": KEY, "seq": N, "pad": TEXT} (a pad of a random length up to 64 KiB) through
// SaveData, or SaveDataNoCloud for every third key, and prints "begin KEY SEQ" before and
// "done KEY SEQ" after each call, straight to its output. On start it takes the data folder's
// lock, removes the temporaries a killed writer left (as the game does), prints
// "start VERSION" (the local data version), loads every key ("loaded KEY SEQ" or
// "loaded KEY none") and goes on from the stored seq. --rounds 0 (the default) never ends.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "channel/ChannelTable.h"
#include "channel/Chuanshanjia.h"
#include "core/SaveSystem.h"
#include "engine/core/CurrentInstance.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Settings.h"

namespace {

namespace fs = std::filesystem;

int Usage() {
  std::cerr << "usage: wuxia-save-churn --data-dir DIR [--keys K] [--seed N] [--rounds N] [--settings FILE]\n";
  return 2;
}

// One unbuffered write per line: what the pipe holds when the kill comes is what was done.
void Say(const std::string& line) {
  std::string l = line + "\n";
  for (size_t at = 0; at < l.size();) {
    ssize_t n = write(STDOUT_FILENO, l.data() + at, l.size() - at);
    if (n <= 0) return;
    at += static_cast<size_t>(n);
  }
}

bool ParseCount(const std::string& text, uint64_t& out) {
  if (text.empty()) return false;
  out = 0;
  for (char c : text) {
    if (c < '0' || c > '9' || out > (UINT64_MAX - 9) / 10) return false;
    out = out * 10 + static_cast<uint64_t>(c - '0');
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  fs::path dataDir, settingsFile;
  uint64_t keys = 6, seed = 1, rounds = 0;
  for (size_t i = 0; i < args.size(); ++i) {
    if (i + 1 >= args.size()) return Usage();
    const std::string& a = args[i];
    const std::string& v = args[++i];
    if (a == "--data-dir") dataDir = v;
    else if (a == "--settings") settingsFile = v;
    else if (a == "--keys" && ParseCount(v, keys) && keys >= 1 && keys <= 100) continue;
    else if (a == "--seed" && ParseCount(v, seed)) continue;
    else if (a == "--rounds" && ParseCount(v, rounds)) continue;
    else return Usage();
  }
  if (dataDir.empty()) return Usage();

  engine::Log::SetPrintLevel(engine::LogLevel::Warning);
  engine::Settings settings;
  settings.LoadBase(fs::path(WUXIA_ASSETS_DIR) / "settings.json");
  if (!settingsFile.empty() && !settings.Merge(settingsFile)) return 1;
  try {
    SaveSystem::ConfigureFromSettings(settings);
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }

  std::error_code ec;
  fs::create_directories(dataDir, ec);
  engine::DataFolderLock lock;
  std::string why;
  if (!lock.Acquire(dataDir, &why)) {
    std::cerr << why << "\n";
    return 1;
  }
  engine::RemoveStaleTemporaries(dataDir);
  engine::Prefs prefs;
  engine::CurrentScope<engine::Prefs> currentPrefs(prefs);
  prefs.Open(dataDir / "prefs.json");
  corvane::Chuanshanjia layer(corvane::ChannelTable{}, dataDir);
  Say("start " + std::to_string(layer.LoadLocalDataVersionToLong()));

  std::vector<std::string> names;
  std::vector<int64_t> seq;
  for (uint64_t k = 0; k < keys; ++k) {
    names.push_back("Churn" + std::to_string(k));
    int64_t s = 0;
    std::optional<std::string> text = layer.LoadData(names.back());
    if (!text) {
      Say("loaded " + names.back() + " none");
    } else {
      nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
      if (!doc.is_object() || doc.value("key", "") != names.back() || !doc["seq"].is_number_integer()) {
        Say("wrong " + names.back());
        return 3;
      }
      s = doc["seq"].get<int64_t>();
      Say("loaded " + names.back() + " " + std::to_string(s));
    }
    seq.push_back(s);
  }

  std::mt19937_64 rng(seed);
  std::uniform_int_distribution<size_t> padLength(0, 64 * 1024);
  for (uint64_t round = 0; rounds == 0 || round < rounds; ++round) {
    for (uint64_t k = 0; k < keys; ++k) {
      const int64_t next = seq[k] + 1;
      std::string pad(padLength(rng), 'x');
      for (char& c : pad) c = static_cast<char>('a' + rng() % 26);
      nlohmann::ordered_json doc;
      doc["key"] = names[k];
      doc["seq"] = next;
      doc["pad"] = pad;
      const std::string line = names[k] + " " + std::to_string(next);
      Say("begin " + line);
      if (k % 3 == 2) layer.SaveDataNoCloud(names[k], doc.dump());
      else layer.SaveData(names[k], doc.dump(), true);
      if (layer.HasPendingSave(names[k])) {
        Say("failed " + line);
        return 1;
      }
      Say("done " + line);
      seq[k] = next;
    }
  }
  return 0;
}
