#pragma once
// Notifications of the application's life from the host: the window gaining or losing the
// input focus, and the application pausing (window minimised or hidden) and resuming.
// The platform layer subscribes to forward pause and resume to the game.
#include <functional>
#include <memory>

#include "engine/core/CurrentInstance.h"

namespace engine {

enum class AppEvent { FocusGained, FocusLost, Pause, Resume };

// The application events of one run (the Runtime's); the calls go to the current one.
class AppEvents : public CurrentInstance<AppEvents> {
 public:
  AppEvents();
  ~AppEvents();
  AppEvents(const AppEvents&) = delete;
  AppEvents& operator=(const AppEvents&) = delete;

  using Listener = std::function<void(AppEvent)>;
  // Returns an id for RemoveListener.
  static int AddListener(Listener listener);
  static void RemoveListener(int id);

  // Host side, main thread. A pause while paused (or a resume while running) is dropped,
  // and likewise a repeated focus change, so listeners see each change once.
  static void Raise(AppEvent event);
  static bool paused();
  static bool focused();

 private:
  struct State;
  static State& S();
  std::unique_ptr<State> state_;
};

}  // namespace engine
