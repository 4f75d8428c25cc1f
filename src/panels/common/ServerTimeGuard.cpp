/*
 * Sends one server-time request per call and runs the caller's action in its answer, with a busy
 * toast if the answer is late. The timer and the answer share one Request record, which holds the
 * guard weakly, so destroying or dropping the guard silences both.
 */
#include "panels/common/ServerTimeGuard.h"

#include <utility>

#include "config/HelperMgr.h"
#include "core/CountTimeMgr.h"
#include "core/GlobalFunc.h"
#include "core/PlatformMgr.h"
#include "engine/platform/Log.h"

namespace {
// One request: answered once at most, and alive only while its guard and owner are.
struct Request {
  std::weak_ptr<void> guard;
  std::shared_ptr<engine::LifeToken> owner;  // empty: no owner to outlive
  bool hasOwner = false;
  bool answered = false;

  bool Live() const { return !guard.expired() && (!hasOwner || (owner && owner->alive)); }
};
}  // namespace

ServerTimeGuard::~ServerTimeGuard() = default;

void ServerTimeGuard::Request(std::function<void()> answer, const engine::Object* owner, Ask ask) {
  // The leading :: is needed: inside this method the bare name means the method itself.
  auto request = std::make_shared<::Request>();
  request->guard = shared_;
  if (owner) {
    request->hasOwner = true;
    request->owner = owner->lifeToken();
  }
  ++shared_->pending;
  std::weak_ptr<Shared> weak = shared_;

  if (CountTimeMgr* timers = CountTimeMgr::Instance.get()) {
    timers->AddTimer(kBusyAfter, [request] {
      if (!request->answered && request->Live()) GlobalFunc::MorePiaoZi(HelperMgr::GetLang1("web_buzy"));
    });
  } else {
    engine::Log::Debug("ServerTimeGuard: no timer manager, the busy toast is skipped");
  }

  auto onAnswer = [request, weak, answer = std::move(answer)] {
    if (request->answered) return;  // a platform that answers twice acts once
    request->answered = true;
    auto shared = weak.lock();
    if (!shared) return;
    // Counted down before the action runs, so an action that checks Pending no longer sees its own
    // request.
    --shared->pending;
    if (request->Live() && answer) answer();
  };
  if (ask == Ask::NoNextDay) PlatformMgr::Instance().GetBiTimeNoNextDay(onAnswer);
  else PlatformMgr::Instance().GetBiTime(onAnswer);
}

bool ServerTimeGuard::Pending() const { return shared_->pending > 0; }

// Replacing the shared block expires the weak pointers of the old requests and starts the count at
// 0.
void ServerTimeGuard::Drop() { shared_ = std::make_shared<Shared>(); }
