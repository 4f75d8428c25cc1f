/*
 * Keeps the paused and focused flags of the current run and tells listeners, in the order they
 * were added, when one flips. The flag changes first, so a listener already reads the new state.
 */
#include "engine/platform/AppEvents.h"

#include <utility>
#include <vector>

#include "engine/platform/Log.h"

namespace engine {
struct AppEvents::State {
  int nextId = 1;
  std::vector<std::pair<int, AppEvents::Listener>> listeners;
  bool paused = false;
  bool focused = true;
};

AppEvents::AppEvents() : state_(std::make_unique<State>()) {}
AppEvents::~AppEvents() = default;
AppEvents::State& AppEvents::S() { return *Current().state_; }

int AppEvents::AddListener(Listener listener) {
  int id = S().nextId++;
  S().listeners.emplace_back(id, std::move(listener));
  return id;
}

void AppEvents::RemoveListener(int id) {
  // Only empties the slot: erasing here would shift the entries under a running Raise, which skips
  // empty slots and sweeps them out at its end.
  for (auto& [i, fn] : S().listeners)
    if (i == id) fn = nullptr;
}

bool AppEvents::paused() { return S().paused; }
bool AppEvents::focused() { return S().focused; }

void AppEvents::Raise(AppEvent event) {
  State& s = S();
  switch (event) {
    case AppEvent::Pause: if (s.paused) return; s.paused = true; break;
    case AppEvent::Resume: if (!s.paused) return; s.paused = false; break;
    case AppEvent::FocusLost: if (!s.focused) return; s.focused = false; break;
    case AppEvent::FocusGained: if (s.focused) return; s.focused = true; break;
  }
  // A listener may add or remove listeners while it runs.
  size_t n = s.listeners.size();
  for (size_t i = 0; i < n; ++i) {
    // Copied, because a listener that adds another may reallocate the vector, and one that removes
    // itself empties its slot mid-call.
    auto fn = s.listeners[i].second;
    if (!fn) continue;
    try {
      fn(event);
    } catch (...) {
      Log::CaughtException("application event", "", std::current_exception());
    }
  }
  std::erase_if(s.listeners, [](auto& p) { return !p.second; });
}

}  // namespace engine
