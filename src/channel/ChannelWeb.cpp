/*
 * Sends the channel's requests to its two back ends as GET, form or JSON posts. The three senders
 * share one path: the test answerer gets the request first, then CanSend checks the base address
 * and the platform object, and only then does the request go out through the addin. A request
 * stopped on the way has its answer posted for a later frame, so a caller's callback does not run
 * inside its own call.
 */
#include "channel/ChannelWeb.h"

#include "core/PlatformAddin.h"
#include "core/PlatformMgr.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "engine/scene/World.h"

namespace corvane {
namespace {
// Indexed by BackEnd's values, like base_ and toldMissing_; the orders must stay the same.
const char* kNames[] = {"the game API (web.gameApiBase)", "the mini-game back end (web.miniGameBase)"};

// A failed request answers in a later frame, as one that went out would.
void AnswerLater(const ChannelWeb::TextCall& answer, std::string text) {
  // Without a world there is no frame to post to, so the answer is dropped.
  if (!answer || !engine::World::Exists()) return;
  engine::World& w = engine::World::Current();
  // Posted work runs in this frame's completion phase; posting from there reaches the next.
  w.Post([&w, answer, text = std::move(text)] { w.Post([answer, text] { answer(text); }); });
}
void AnswerEmptyLater(const ChannelWeb::TextCall& answer) { AnswerLater(answer, "{}"); }
}  // namespace

// A base made only of slashes ends up empty, so CanSend treats it as missing.
ChannelWeb::ChannelWeb(std::string gameApiBase, std::string miniGameBase) {
  base_[0] = std::move(gameApiBase);
  base_[1] = std::move(miniGameBase);
  // "http://host/" and "http://host" name the same back end: paths start with "/".
  for (auto& b : base_)
    while (!b.empty() && b.back() == '/') b.pop_back();
}

ChannelWeb ChannelWeb::FromSettings(const engine::Settings& settings) {
  return ChannelWeb(settings.GetString("web.gameApiBase"), settings.GetString("web.miniGameBase"));
}

// On false the answer is already posted, so the caller must return without sending, or the
// callback could run twice.
bool ChannelWeb::CanSend(BackEnd b, const TextCall& answer) {
  if (base_[Index(b)].empty()) {
    if (!toldMissing_[Index(b)]) {
      toldMissing_[Index(b)] = true;
      engine::Log::Debug(std::string("No back end: ") + kNames[Index(b)] + " has no base address; its requests are not sent");
    }
    AnswerEmptyLater(answer);
    return false;
  }
  if (!PlatformMgr::HasInstance() || !PlatformMgr::Instance().GetAddin()) {
    engine::Log::Debug("Web request without the platform scene object: not sent");
    AnswerEmptyLater(answer);
    return false;
  }
  return true;
}

bool ChannelWeb::Answered(BackEnd b, const std::string& pathAndQuery, const TextCall& answer) {
  if (!answerer_) return false;
  // "/rank?id=1" reaches the answerer as "/rank"; without a "?", find gives npos and the whole
  // path is kept.
  AnswerLater(answer, answerer_(b, pathAndQuery.substr(0, pathAndQuery.find('?'))));
  return true;
}

void ChannelWeb::Get(BackEnd b, const std::string& pathAndQuery, const TextCall& answer) {
  // Answered comes first, so the test seam works even with no base address or platform object.
  if (Answered(b, pathAndQuery, answer) || !CanSend(b, answer)) return;
  // The platform object's GET needs a callback; a caller without one still sends.
  TextCall call = answer ? answer : TextCall([](const std::string&) {});
  PlatformMgr::Instance().GetAddin()->WebRequestGetLogin(Url(b, pathAndQuery), call);
}

void ChannelWeb::PostForm(BackEnd b, const std::string& path, const WWWForm& form, const TextCall& answer) {
  if (Answered(b, path, answer) || !CanSend(b, answer)) return;
  PlatformMgr::Instance().GetAddin()->RunPostWWWFormToHttp(Url(b, path), form, answer);
}

void ChannelWeb::PostJson(BackEnd b, const std::string& path, const std::string& json, const TextCall& answer) {
  if (Answered(b, path, answer) || !CanSend(b, answer)) return;
  PlatformMgr::Instance().GetAddin()->WebRequestAdRecord(Url(b, path), json, answer);
}

}  // namespace corvane
