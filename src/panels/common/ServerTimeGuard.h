#pragma once
// An action that must run on the server's clock: ask the platform for the server time and act
// in its answer. When no answer has come within 2 s of unscaled time the player is told the
// network is busy ("web_buzy"); a late answer still acts. A panel keeps its guard as a member:
// once the panel (or the guard) is gone, pending answers and the busy toast do nothing.
#include <functional>
#include <memory>

#include "engine/scene/Object.h"

class ServerTimeGuard {
 public:
  enum class Ask { BiTime, NoNextDay };  // PlatformMgr::GetBiTime or GetBiTimeNoNextDay
  static constexpr float kBusyAfter = 2.0f;

  ServerTimeGuard() = default;
  ServerTimeGuard(const ServerTimeGuard&) = delete;
  ServerTimeGuard& operator=(const ServerTimeGuard&) = delete;
  ~ServerTimeGuard();

  // Asks the server time and runs `answer` when it comes, while `owner` (when given) is alive.
  // Each call is one request of its own; the panel decides whether a second tap may ask again.
  void Request(std::function<void()> answer, const engine::Object* owner = nullptr, Ask ask = Ask::BiTime);
  // Requests that have not answered yet.
  bool Pending() const;
  // Forgets every request: their answers and busy toasts do nothing.
  void Drop();

 private:
  struct Shared {
    int pending = 0;
  };
  std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
};
