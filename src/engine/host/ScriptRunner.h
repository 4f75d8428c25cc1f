#pragma once
// Automation scripts, one command a line:
//   wait SECONDS | frames N | tap PATH | type PATH TEXT | dump [PATH] | log LEVEL |
//   screenshot FILE.png | wait-net [MAX] | app pause|resume|focus-lost|focus-gained | quit
// app raises an application event as the host does (the application paused, resumed, ...).
// wait-net steps frames until no web request is in flight (every answer delivered); after
// MAX wall seconds (10 by default) it fails.
// and the commands that game layers add (AddCommand).
// Blank lines and lines starting with '#' are skipped. A command that fails prints an error
// line; the run then ends with a non-zero exit code.
#include <chrono>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace engine {

class ScriptRunner {
 public:
  // A command a game layer adds: runs with the rest of the line, writes what it answers to
  // `out`; false (with `error` set) fails the line as a built-in command's failure does.
  using Command = std::function<bool(const std::string& args, std::ostream& out, std::string& error)>;
  // Registers a command by its first word; a built-in command keeps its name.
  static void AddCommand(const std::string& name, Command command);

  bool LoadFile(const std::string& path, std::string& error);
  void LoadText(const std::string& text);

  // Runs commands until one waits; call once before each frame with that frame's delta.
  void BeforeFrame(float dt);
  bool finished() const { return next_ >= lines_.size() && waitFrames_ <= 0 && waitSeconds_ <= 0 && !waitNet_; }
  bool quitRequested() const { return quit_; }
  int errorCount() const { return errors_; }

  void SetOutput(std::ostream* out) { out_ = out; }
  // The window host takes screenshots; headless, the command is an error.
  void SetScreenshotter(std::function<bool(const std::string&)> fn) { screenshot_ = std::move(fn); }

 private:
  void Fail(size_t line, const std::string& message);
  struct Line {
    size_t number;
    std::string text;
  };
  std::vector<Line> lines_;
  size_t next_ = 0;
  int waitFrames_ = 0;
  double waitSeconds_ = 0;
  bool waitNet_ = false;
  size_t waitNetLine_ = 0;
  std::string waitNetMax_;
  std::chrono::steady_clock::time_point waitNetUntil_;
  bool quit_ = false;
  int errors_ = 0;
  std::ostream* out_ = nullptr;
  std::function<bool(const std::string&)> screenshot_;
};

}  // namespace engine
