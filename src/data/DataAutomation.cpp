/*
 * Runs the "player" script command and keeps the settable game clock. Player splits the line into
 * words, handles saves, clock and reboot itself, and looks up any other word in a table that
 * AddOperation fills. The built-in commands report trouble through the error text and false, while
 * argument readers throw. The operation table and the current clock are shared state behind
 * accessor functions, and the platform manager reads that clock through an override.
 */
#include "data/DataAutomation.h"

#include <charconv>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "core/PlatformMgr.h"
#include "core/TimeTool.h"
#include "data/BassData.h"
#include "data/DataHooks.h"
#include "data/PlayerData.h"
#include "engine/host/ScriptRunner.h"
#include "engine/assets/SceneManager.h"
#include "engine/time/Time.h"

namespace data_automation {
namespace {

// A function-local static is built on first use, so operations can be added without depending on
// the order in which statics are initialised.
std::map<std::string, Operation>& Operations() {
  static std::map<std::string, Operation> ops;
  return ops;
}

// Game time is start plus the unscaled seconds passed since startedAt: with start 10:00:00 and
// startedAt 50, an unscaled time of 65 reads as 10:00:15.
struct Clock {
  DateTime start;
  double startedAt = 0;
};
// Null until a clock is set and again after ResetClock; SetClock and AdvanceClock both test for
// that.
std::shared_ptr<Clock>& TheClock() {
  static std::shared_ptr<Clock> clock;
  return clock;
}

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

void PrintStored(std::ostream& out, const std::string& key) {
  std::optional<std::string> text = PlatformMgr::Instance().LoadData(key);
  if (!text) out << "none " << key << "\n";
  else if (text->empty()) out << "save " << key << "\n";
  else out << "save " << key << " " << *text << "\n";
}

bool Saves(const std::vector<std::string>& keys, std::ostream& out, std::string& error) {
  PlatformMgr& mgr = PlatformMgr::Instance();
  // Loading reads the store, which does not see documents still waiting in the cache, so they are
  // written first.
  mgr.FlushSaveCache();
  std::vector<std::string> moduleKeys;
  if (keys.empty()) {
    for (const auto& m : PlayerData::Instance().Modules()) moduleKeys.push_back(m->Key());
  } else {
    for (const auto& k : keys) {
      // The given keys are checked before the first line is printed, so a wrong one leaves no
      // partial listing.
      if (!DataEnumFromName(k)) {
        error = "no save key " + k;
        return false;
      }
      moduleKeys.push_back(k);
    }
  }
  for (const auto& key : moduleKeys) PrintStored(out, key);
  PrintStored(out, "EnterCnt");
  for (const auto& key : moduleKeys)
    for (int n = 1;; ++n) {
      std::string kept = BassData::UnreadableKey(key, n);
      std::optional<std::string> text = mgr.LoadData(kept);
      // Numbering starts at 1 and the first absent or empty copy ends the search: with copies 1
      // and 2 stored, the loop prints both and stops at 3.
      if (!text || text->empty()) break;
      PrintStored(out, kept);
    }
  return true;
}

bool SetClock(const std::string& arg, std::string& error) {
  if (!arg.empty() && arg[0] == '+') {
    double secs = 0;
    auto r = std::from_chars(arg.data() + 1, arg.data() + arg.size(), secs);
    // Parsing must reach the end of the text, so "+5s" is refused, and so is "+-5" for being
    // negative.
    if (r.ec != std::errc() || r.ptr != arg.data() + arg.size() || secs < 0) {
      error = "clock +SECONDS takes a number of seconds: " + arg;
      return false;
    }
    if (!TheClock()) {
      error = "clock +SECONDS needs a clock set first";
      return false;
    }
    AdvanceClock(secs);
    return true;
  }
  try {
    StartClock(TimeTool::TimeParse(arg));
  } catch (const std::exception& e) {
    error = "clock takes \"M/d/yyyy h:mm:ss tt\": " + arg;
    return false;
  }
  return true;
}

bool Player(const std::string& args, std::ostream& out, std::string& error) {
  std::vector<std::string> words = Words(args);
  if (words.empty()) {
    error = "player takes saves, clock, reboot or an operation";
    return false;
  }
  const std::string what = words.front();
  std::vector<std::string> rest(words.begin() + 1, words.end());
  // The registry is built by the boot (after the tables); a command never builds it early.
  if (what != "clock" && what != "reboot" && !PlayerData::HasInstance()) {
    error = "the module registry is not built yet (the boot builds it)";
    return false;
  }
  if (what == "saves") return Saves(rest, out, error);
  if (what == "clock") {
    // The clock text holds spaces: everything after the word.
    size_t at = args.find("clock") + 5;
    // Only white space can precede the command word, so the first match is that word. For "clock
    // +60" the rest is " +60", and dropping the leading space gives "+60".
    std::string arg = args.substr(at);
    size_t s = arg.find_first_not_of(' ');
    return SetClock(s == std::string::npos ? "" : arg.substr(s), error);
  }
  if (what == "reboot") {
    if (!engine::SceneManager::LoadScene("EnterScene")) {
      error = "the boot scene \"EnterScene\" does not load";
      return false;
    }
    return true;
  }
  auto op = Operations().find(what);
  if (op == Operations().end()) {
    error = "no operation " + what;
    return false;
  }
  std::string answer = op->second(rest);
  if (!answer.empty()) out << what << " " << answer << "\n";
  return true;
}

// Checks for stray arguments before running anything; the empty answer makes Player print nothing.
std::string NoArgs(const std::vector<std::string>& args, const std::function<void()>& run) {
  if (!args.empty()) throw std::invalid_argument("takes no arguments");
  run();
  return "";
}

}  // namespace

// Adding a name a second time replaces the earlier operation.
void AddOperation(const std::string& name, Operation op) { Operations()[name] = std::move(op); }

void Count(const Args& args, size_t n) {
  if (args.size() != n) throw std::invalid_argument("takes " + std::to_string(n) + " argument(s)");
}

int Int(const std::string& text) {
  int v = 0;
  // The whole text must be a number that fits an int: "12x" stops early at the x, and "2147483648"
  // is out of range. A leading plus sign or space is refused too.
  auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  if (r.ec != std::errc() || r.ptr != text.data() + text.size())
    throw std::invalid_argument("not a whole number: " + text);
  return v;
}

void Count(const Args& args, size_t n, const char* usage) {
  if (args.size() != n) throw std::invalid_argument(std::string("takes ") + usage);
}

bool Flag(const std::string& text) {
  if (text == "1" || text == "true") return true;
  if (text == "0" || text == "false") return false;
  throw std::invalid_argument("not 0, 1, true or false: " + text);
}

std::string Bool(bool b) { return b ? "true" : "false"; }

void StartClock(const DateTime& start) {
  DataHooks::ServerClockSet(TimeTool::DateTimeToTimestamp(start));
  auto clock = std::make_shared<Clock>();
  clock->start = start;
  clock->startedAt = engine::Time::unscaledTime();
  TheClock() = clock;
  // The lambda shares ownership of the clock with TheClock, so a later change to start shows at
  // the next reading without installing a new override.
  PlatformMgr::Instance().clockOverride = [clock] {
    return clock->start.AddSeconds(engine::Time::unscaledTime() - clock->startedAt);
  };
}

// Moves start but leaves startedAt, which keeps the time already run: 10:00:00 with 15 seconds
// passed, advanced by 60, reads 10:01:15. Start moves first so that the server clock is given the
// new time. Without a clock nothing happens.
void AdvanceClock(double seconds) {
  if (auto& clock = TheClock()) {
    clock->start = clock->start.AddSeconds(seconds);
    DataHooks::ServerClockSet(TimeTool::DateTimeToTimestamp(PlatformMgr::NowTime()));
  }
}

void ResetClock() {
  TheClock().reset();
  // The instance is tested first so that a reset does not create a platform manager merely to
  // clear its override.
  if (PlatformMgr::HasInstance()) PlatformMgr::Instance().clockOverride = nullptr;
}

void Register() {
  engine::ScriptRunner::AddCommand("player", Player);
  AddOperation("PlayerData.CtorLastCheck", [](const auto& a) { return NoArgs(a, [] { PlayerData::Instance().CtorLastCheck(); }); });
  AddOperation("PlayerData.CheckNextDay", [](const auto& a) { return NoArgs(a, [] { PlayerData::Instance().CheckNextDay(); }); });
  AddOperation("PlayerData.TimeSToCall", [](const auto& a) { return NoArgs(a, [] { PlayerData::Instance().TimeSToCall(); }); });
  AddOperation("PlayerData.ClearData", [](const auto& a) { return NoArgs(a, [] { PlayerData::Instance().ClearData(); }); });
  AddOperation("PlayerData.Restart", [](const auto& a) { return NoArgs(a, [] { PlayerData::Instance().Restart(); }); });
  // The day reset's rebuild: the new modules read the store, which does not see the save cache,
  // so the documents still waiting there are written first; otherwise they would be read stale
  // and then overwritten by the stale copies' own saves.
  AddOperation("PlayerData.ResetAllInit", [](const auto& a) {
    return NoArgs(a, [] {
      PlatformMgr::Instance().FlushSaveCache();
      PlayerData::ResetAllInit();
    });
  });
  // This operation has an answer to print, so it checks its arguments itself instead of going
  // through NoArgs, whose answer is empty.
  AddOperation("PlayerData.IsAllReady", [](const auto& a) {
    if (!a.empty()) throw std::invalid_argument("takes no arguments");
    return std::string(PlayerData::HasInstance() && PlayerData::Instance().IsAllReady() ? "true" : "false");
  });
}

}  // namespace data_automation
