/*
 * Runs a text script against the game, one command per line, in step with the frames. LoadText
 * keeps the lines that hold commands with their numbers. BeforeFrame is called ahead of each
 * frame: it first settles a pending wait, then runs commands until one waits, the script quits or
 * the lines end. A command that fails is counted and reported, and the script goes on. Names that
 * are not built in are looked up in a table shared by all runners and filled through AddCommand.
 */
#include "engine/host/ScriptRunner.h"

#include <charconv>
#include <chrono>
#include <thread>
#include <cmath>
#include <iostream>
#include <map>
#include <sstream>
#include <type_traits>

#include "engine/host/Automation.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/AppEvents.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/scene/World.h"

namespace engine {
namespace {
std::map<std::string, ScriptRunner::Command>& Commands() {
  // Created on first use, so AddCommand also works from the initializers of other static objects.
  static std::map<std::string, ScriptRunner::Command> commands;
  return commands;
}
}  // namespace

// A repeated name replaces the earlier command. The name of a built-in command has no effect here,
// because BeforeFrame tries its own first.
void ScriptRunner::AddCommand(const std::string& name, Command command) { Commands()[name] = std::move(command); }

namespace {
// A number of the script: its whole text, finite (from_chars takes no sign "+", no locale).
template <typename T>
bool WholeNumber(const std::string& text, T& out) {
  if (text.empty()) return false;
  auto r = std::from_chars(text.data(), text.data() + text.size(), out);
  // The end check refuses trailing characters: "2s" is not 2.
  if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return false;
  if constexpr (std::is_floating_point_v<T>) return std::isfinite(out);
  return true;
}
}  // namespace

bool ScriptRunner::LoadFile(const std::string& path, std::string& error) {
  ReadResult text = ReadFile(path, FileKind::Script);
  if (!text) {
    error = "cannot read the script " + text.error;
    return false;
  }
  LoadText(*text);
  return true;
}

void ScriptRunner::LoadText(const std::string& text) {
  lines_.clear();
  std::istringstream in(text);
  std::string line;
  size_t n = 0;
  while (std::getline(in, line)) {
    // Blank lines and remarks are counted too, so an error names the line as an editor shows it.
    ++n;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
    size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    lines_.push_back({n, line.substr(start)});
  }
  next_ = 0;
}

void ScriptRunner::Fail(size_t line, const std::string& message) {
  // RunGameLoop turns any counted error into exit code 1 at the end of the run.
  ++errors_;
  std::cerr << "script:" << line << ": " << message << std::endl;
}

void ScriptRunner::BeforeFrame(float dt) {
  // At most one of the three waits is pending, since each wait command returns as soon as it has
  // set its own.
  if (waitNet_) {
    using Clock = std::chrono::steady_clock;
    if (HttpClient::Shared().inFlight() > 0) {
      if (Clock::now() < waitNetUntil_) {
        // Answers come from another thread: give it the time instead of spinning frames.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return;
      }
      // Running out of time is an error but not the end: the wait is dropped and the next commands
      // run.
      Fail(waitNetLine_, "wait-net: web requests still in flight after " + waitNetMax_ + " s");
    }
    waitNet_ = false;
  }
  if (waitFrames_ > 0) {
    // With "frames 2" the current frame runs, the next call counts down to 1 and lets another run,
    // and the call after that reaches 0 and goes on: two frames in between.
    if (--waitFrames_ > 0) return;
  }
  if (waitSeconds_ > 0) {
    waitSeconds_ -= dt;
    // The margin absorbs rounding. At 1/60 s a frame, "wait 0.05" leaves about 0.033, then 0.017,
    // then 0, and the next command runs ahead of the third frame.
    if (waitSeconds_ > 1e-9) return;
    waitSeconds_ = 0;
  }
  std::ostream& out = out_ ? *out_ : std::cout;
  while (next_ < lines_.size() && !quit_) {
    // Moves on before the command runs, so a failed line is not tried again.
    const Line& l = lines_[next_++];
    std::string cmd = l.text.substr(0, l.text.find(' '));
    // Only a space ends the command name. Further spaces before the argument are dropped below;
    // those inside it stay.
    std::string rest = l.text.size() > cmd.size() ? l.text.substr(cmd.size() + 1) : "";
    size_t s = rest.find_first_not_of(' ');
    rest = s == std::string::npos ? "" : rest.substr(s);
    if (cmd == "wait") {
      double secs = 0;
      if (!WholeNumber(rest, secs) || secs < 0) {
        Fail(l.number, "wait takes seconds: " + rest);
        continue;
      }
      // The frame about to run is the first of the wait.
      waitSeconds_ = secs - dt;
      if (waitSeconds_ > 1e-9) return;
      // Even "wait 0" lets the coming frame run before the next command, unlike "frames 0", which
      // goes straight on.
      waitSeconds_ = 0;
      return;
    } else if (cmd == "wait-net") {
      double secs = 10;
      if (!rest.empty() && (!WholeNumber(rest, secs) || secs < 0)) {
        Fail(l.number, "wait-net takes wall seconds: " + rest);
        continue;
      }
      waitNet_ = true;
      waitNetLine_ = l.number;
      waitNetMax_ = rest.empty() ? "10" : rest;
      // Measured on the wall clock, as the answers arrive in real time however fast the game time
      // runs.
      waitNetUntil_ = std::chrono::steady_clock::now() +
                      std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(secs));
      // The frame about to run may deliver the last answer: judge before the next one.
      return;
    } else if (cmd == "frames") {
      int n = 0;
      if (!WholeNumber(rest, n) || n < 0) {
        Fail(l.number, "frames takes a count: " + rest);
        continue;
      }
      if (n == 0) continue;
      waitFrames_ = n;
      return;
    } else if (cmd == "tap") {
      if (!Automation::Tap(rest)) Fail(l.number, "tap: nothing active at " + rest);
    } else if (cmd == "type") {
      // The path ends at the first space and the rest is the text: "type Menu/Name Li Wei" enters
      // "Li Wei". Without a space the text is empty, which clears nothing by itself but is still
      // handed to the field.
      size_t sp = rest.find(' ');
      std::string path = rest.substr(0, sp);
      std::string text = sp == std::string::npos ? "" : rest.substr(sp + 1);
      if (!Automation::Type(path, text)) Fail(l.number, "type: no text field at " + path);
    } else if (cmd == "dump") {
      if (rest.empty()) {
        out << Automation::DumpAll() << std::flush;
      } else if (GameObject* g = GameObject::Find(rest)) {
        out << Automation::Dump(g) << std::flush;
      } else {
        Fail(l.number, "dump: nothing active at " + rest);
      }
    } else if (cmd == "log") {
      bool ok = false;
      LogLevel level = Log::ParseLevel(rest, &ok);
      if (!ok) Fail(l.number, "log takes debug, warning, error or none");
      else Log::SetPrintLevel(level);
    } else if (cmd == "screenshot") {
      // The function is empty unless a host has installed one.
      if (!screenshot_) Fail(l.number, "screenshot needs the window (not --headless)");
      else if (!screenshot_(rest)) Fail(l.number, "screenshot failed: " + rest);
    } else if (cmd == "app") {
      static const std::map<std::string, AppEvent> kEvents{{"pause", AppEvent::Pause},
                                                          {"resume", AppEvent::Resume},
                                                          {"focus-lost", AppEvent::FocusLost},
                                                          {"focus-gained", AppEvent::FocusGained}};
      auto e = kEvents.find(rest);
      if (e == kEvents.end()) Fail(l.number, "app takes pause, resume, focus-lost or focus-gained: " + rest);
      else AppEvents::Raise(e->second);
    } else if (cmd == "quit") {
      // Ends the loop at once; RunGameLoop then stops before stepping this frame.
      quit_ = true;
    } else if (auto added = Commands().find(cmd); added != Commands().end()) {
      std::string error;
      bool ok = false;
      // An exception from an added command becomes an ordinary script error, so the lines after it
      // still run.
      try {
        ok = added->second(rest, out, error);
      } catch (const std::exception& e) {
        error = e.what();
      }
      out << std::flush;
      if (!ok) Fail(l.number, cmd + ": " + (error.empty() ? "failed" : error));
    } else {
      Fail(l.number, "unknown command " + cmd);
    }
  }
}

}  // namespace engine
