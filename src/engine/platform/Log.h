#pragma once
// Log lines with levels. Every line goes to stderr (filtered by the print level) and to the
// capture sinks that tests and the developer console install.
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include <fmt/format.h>

namespace engine {

enum class LogLevel { Debug = 0, Warning = 1, Error = 2, None = 3 };

struct LogLine {
  LogLevel level;
  std::string text;
  bool exception = false;  // written by the exception barrier (an error line)
};

class Log {
 public:
  static void Write(LogLevel level, const std::string& text);
  // An error line that reports a caught exception.
  static void Exception(const std::string& text);
  // The error line of an exception caught at an entry point of the engine:
  // "Exception during WHAT[WHERE]: message" (WHERE names the component, when there is one).
  static void CaughtException(const char* what, const std::string& where, const std::exception_ptr& e);
  static void Debug(const std::string& text) { Write(LogLevel::Debug, text); }
  static void Warning(const std::string& text) { Write(LogLevel::Warning, text); }
  static void Error(const std::string& text) { Write(LogLevel::Error, text); }

  template <typename... A>
  static void Debugf(fmt::format_string<A...> f, A&&... a) { Debug(fmt::format(f, std::forward<A>(a)...)); }
  template <typename... A>
  static void Warningf(fmt::format_string<A...> f, A&&... a) { Warning(fmt::format(f, std::forward<A>(a)...)); }
  template <typename... A>
  static void Errorf(fmt::format_string<A...> f, A&&... a) { Error(fmt::format(f, std::forward<A>(a)...)); }

  // Lines below this level are not printed to stderr (they still reach the sinks).
  static void SetPrintLevel(LogLevel level);
  static LogLevel PrintLevel();
  static LogLevel ParseLevel(const std::string& name, bool* ok = nullptr);

  using Sink = std::function<void(const LogLine&)>;
  // Returns an id for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
};

// Collects every line while it lives; tests read it.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogLine> Lines() const;
  bool Contains(const std::string& part, LogLevel level) const;
  bool Contains(const std::string& part) const;
  size_t Count(const std::string& part) const;
  void Clear();

 private:
  int id_;
  mutable std::mutex mutex_;
  std::vector<LogLine> lines_;
};

}  // namespace engine
