/*
 * Passes log lines on to subscribed callbacks, all sharing one mutex-guarded state. The first
 * subscriber registers a single sink with the log and the last to leave removes it. A line logged
 * on the main thread is delivered at once; one from another thread is posted to the current world,
 * and is dropped when there is none.
 */
#include "engine/scene/LogMessages.h"

#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/scene/World.h"

namespace engine {
namespace {
struct State {
  std::mutex mutex;
  int nextId = 1;
  int sinkId = 0;
  std::thread::id mainThread;
  std::vector<std::pair<int, LogMessages::Callback>> callbacks;
};
State& S() {
  static State s;
  return s;
}
thread_local bool t_delivering = false;

// The exception flag wins over the level; levels without a case of their own count as plain Log.
LogType TypeOf(const LogLine& l) {
  if (l.exception) return LogType::Exception;
  switch (l.level) {
    case LogLevel::Error: return LogType::Error;
    case LogLevel::Warning: return LogType::Warning;
    default: return LogType::Log;
  }
}

void Deliver(const std::string& text, LogType type) {
  // A callback that logs must not feed itself.
  if (t_delivering) return;
  t_delivering = true;
  std::vector<std::pair<int, LogMessages::Callback>> cbs;
  {
    std::lock_guard lock(S().mutex);
    // Callbacks run on a copy, outside the lock, so one may subscribe or unsubscribe without
    // deadlocking on the non-recursive mutex. One removed meanwhile still gets this line.
    cbs = S().callbacks;
  }
  for (auto& [id, cb] : cbs) {
    try {
      cb(text, "", type);
    } catch (...) {
      // A failing console must not take the log down with it.
    }
  }
  t_delivering = false;
}

void OnLine(const LogLine& line) {
  LogType type = TypeOf(line);
  if (std::this_thread::get_id() == S().mainThread) {
    Deliver(line.text, type);
  } else if (World* world = World::Find()) {
    // By id: the world may end while this thread posts.
    std::string text = line.text;
    World::PostTo(world->id(), [text, type] { Deliver(text, type); });
  }
}
}  // namespace

int LogMessages::Subscribe(Callback callback) {
  int id;
  bool needSink;
  {
    std::lock_guard lock(S().mutex);
    id = S().nextId++;
    if (S().callbacks.empty()) S().mainThread = std::this_thread::get_id();
    S().callbacks.emplace_back(id, std::move(callback));
    needSink = S().sinkId == 0;
  }
  if (needSink) {
    int sink = Log::AddSink(OnLine);
    std::lock_guard lock(S().mutex);
    S().sinkId = sink;
  }
  return id;
}

void LogMessages::Unsubscribe(int id) {
  int sink = 0;
  {
    std::lock_guard lock(S().mutex);
    std::erase_if(S().callbacks, [id](auto& p) { return p.first == id; });
    // Swapping leaves sinkId at 0, which makes the next Subscribe register a sink again.
    if (S().callbacks.empty()) std::swap(sink, S().sinkId);
  }
  if (sink) Log::RemoveSink(sink);
}

size_t LogMessages::subscriberCount() {
  std::lock_guard lock(S().mutex);
  return S().callbacks.size();
}

}  // namespace engine
