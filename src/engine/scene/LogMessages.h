#pragma once
// The log-message callback: every log line as (message, stack text, type), for the
// developer console. Callbacks run on the main thread; a line written on another thread is
// handed over to the main thread and arrives in the next frame.
#include <functional>
#include <string>

namespace engine {

// Numbered as the console expects them.
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

class LogMessages {
 public:
  using Callback = std::function<void(const std::string& message, const std::string& stackTrace, LogType type)>;
  // The first subscription fixes the main thread (the thread that makes it).
  static int Subscribe(Callback callback);
  static void Unsubscribe(int id);
  static size_t subscriberCount();
};

}  // namespace engine
