#include "engine/platform/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {
struct LogState {
  std::mutex mutex;
  LogLevel printLevel = LogLevel::Warning;
  int nextId = 1;
  std::vector<std::pair<int, Log::Sink>> sinks;
};
LogState& State() {
  static LogState s;
  return s;
}
const char* LevelName(LogLevel l) {
  switch (l) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    default: return "none";
  }
}
}  // namespace

namespace {
void WriteLine(const LogLine& line) {
  auto& s = State();
  std::vector<std::pair<int, Log::Sink>> sinks;
  {
    std::lock_guard lock(s.mutex);
    if (line.level >= s.printLevel) std::fprintf(stderr, "[%s] %s\n", LevelName(line.level), line.text.c_str());
    sinks = s.sinks;
  }
  for (auto& [id, sink] : sinks) sink(line);
}
}  // namespace

void Log::Write(LogLevel level, const std::string& text) { WriteLine({level, text}); }
void Log::Exception(const std::string& text) { WriteLine({LogLevel::Error, text, true}); }

void Log::CaughtException(const char* what, const std::string& where, const std::exception_ptr& e) {
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    Exception(fmt::format("Exception during {}{}: {}", what, where, ex.what()));
  } catch (...) {
    Exception(fmt::format("Exception during {}{}: unknown exception", what, where));
  }
}

void Log::SetPrintLevel(LogLevel level) {
  std::lock_guard lock(State().mutex);
  State().printLevel = level;
}

LogLevel Log::PrintLevel() {
  std::lock_guard lock(State().mutex);
  return State().printLevel;
}

LogLevel Log::ParseLevel(const std::string& name, bool* ok) {
  if (ok) *ok = true;
  if (name == "debug") return LogLevel::Debug;
  if (name == "warning") return LogLevel::Warning;
  if (name == "error") return LogLevel::Error;
  if (name == "none") return LogLevel::None;
  if (ok) *ok = false;
  return LogLevel::Warning;
}

int Log::AddSink(Sink sink) {
  std::lock_guard lock(State().mutex);
  int id = State().nextId++;
  State().sinks.emplace_back(id, std::move(sink));
  return id;
}

void Log::RemoveSink(int id) {
  std::lock_guard lock(State().mutex);
  auto& v = State().sinks;
  for (auto it = v.begin(); it != v.end(); ++it) {
    if (it->first == id) {
      v.erase(it);
      return;
    }
  }
}

LogCapture::LogCapture() {
  id_ = Log::AddSink([this](const LogLine& l) {
    std::lock_guard lock(mutex_);
    lines_.push_back(l);
  });
}
std::vector<LogLine> LogCapture::Lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}
void LogCapture::Clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}
LogCapture::~LogCapture() { Log::RemoveSink(id_); }

bool LogCapture::Contains(const std::string& part, LogLevel level) const {
  std::lock_guard lock(mutex_);
  for (auto& l : lines_)
    if (l.level == level && l.text.find(part) != std::string::npos) return true;
  return false;
}
bool LogCapture::Contains(const std::string& part) const { return Count(part) > 0; }
size_t LogCapture::Count(const std::string& part) const {
  std::lock_guard lock(mutex_);
  size_t n = 0;
  for (auto& l : lines_)
    if (l.text.find(part) != std::string::npos) ++n;
  return n;
}

}  // namespace engine
