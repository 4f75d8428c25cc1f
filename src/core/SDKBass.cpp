/*
 * Answers the platform calls of the base class on the spot, with no service behind them. Where a
 * callback is answered, it runs before the method returns, on the caller's stack, while the save,
 * event, keyboard and payment calls drop their arguments. Ranking queries that answer hand over an
 * empty but non-null record, so a receiver can read it without a null test. A full wipe and a
 * restart both end by loading the same entry scene.
 */
#include "core/SDKBass.h"

#include <nlohmann/json.hpp>

#include "core/CoreHooks.h"
#include "core/EventManager.h"
#include "core/PlatformMgr.h"
#include "engine/platform/Log.h"
#include "engine/assets/SceneManager.h"

void SDKBass::PlayAds(const Action& call, const std::string&, const std::string&) {
  // Offline the reward is granted without an advert.
  if (call) call();
}

void SDKBass::SaveData(const std::string&, const std::string&, bool) {}
void SDKBass::SaveDataNoCloud(const std::string&, const std::string&) {}
// The optional holds an empty string, so has_value() is true here; std::nullopt is left to layers
// that find no entry.
std::optional<std::string> SDKBass::LoadData(const std::string&) { return std::string(); }
void SDKBass::PushRank(int32_t) {}
void SDKBass::SaveCloudCacahe(bool, bool) {}
void SDKBass::EventPoint(const std::string&, const std::string&) {}
void SDKBass::GuanqiaPoint(const std::string&, int32_t, int32_t) {}
void SDKBass::ShowKeyboard(const std::string&, int32_t, bool, const std::string&) {}
void SDKBass::AddKeyboardInputEvent(const TextCall&) {}
void SDKBass::SubKeyboardInputEvent(const TextCall&) {}
void SDKBass::ShowWxRank(engine::RawImage*) {}
void SDKBass::ShowGameClub(engine::GameObject*) {}
void SDKBass::Dingyue(int32_t) {}
void SDKBass::EventRecord(const std::string&) {}
void SDKBass::GetUserInfo(const std::function<void(const std::string&, const std::string&)>&, const Action&, bool) {}

void SDKBass::GotoShare(const Action& call) {
  if (call) call();
}

DateTime SDKBass::GetCurNowTime() { return DateTime::Now(); }

void SDKBass::GetShiLiRank(const ShiLiRankCall& callback) {
  if (callback) callback(std::make_shared<std::vector<ShiLiRankItemData>>());
}

void SDKBass::SetShiLiRank(const Action& callback) {
  if (callback) callback();
}

void SDKBass::GetWorldRank(const RankCall& callback) {
  if (callback) callback(std::make_shared<RankData>());
}

// Offline, the world-ranking upload and the tournament ranking answer nothing: the ranking
// panels do not wait for them.
void SDKBass::SetWorldRank(const Action&) {}

void SDKBass::GetZJShiLianRank(int32_t, const RankCall& callback, int32_t, int32_t) {
  if (callback) callback(std::make_shared<RankData>());
}

void SDKBass::SetZJShiLianRank(int32_t, const Action& callback) {
  if (callback) callback();
}

void SDKBass::GetWuLinDaHuiRank(const RankCall&, int32_t, int32_t) {}
void SDKBass::SetWuLinDaHuiRank(const Action&, bool) {}

// The player data goes first and the scene change last; the two platform steps between go through
// the PlatformMgr instance, not this object, and the null Action means nobody waits for the
// ranking reset.
void SDKBass::ClearAllData() {
  CoreHooks::ClearPlayerData();
  PlatformMgr::Instance().SaveCloudCacahe(false);
  PlatformMgr::Instance().SetWuLinDaHuiRank(nullptr, true);
  engine::SceneManager::LoadScene("EnterScene");
}

void SDKBass::SdkRestart() { engine::SceneManager::LoadScene("EnterScene"); }

void SDKBass::Log(const std::string& showStr) { engine::Log::Debug(showStr); }

void SDKBass::GetInviteInfo(const InviteCall&) {}

void SDKBass::SkipToGame() {
  // Set before the event is raised, so a handler that runs during the trigger already sees the
  // flag.
  isSkipOk = true;
  EventManager::Instance().EventTrigger(CV_EventType::FlushGetAwardTGBox, "", "", "");
}

void SDKBass::GetBiTime(const Action& callback) {
  if (callback) callback();
}

void SDKBass::GetBiTimeNoNextDay(const Action& callback) {
  if (callback) callback();
}

void SDKBass::PayToPlatform(int32_t, const Action&) {}

void SDKBass::RequstBuChang(const TextCall& callBack) {
  using nlohmann::ordered_json;
  // nlohmann turns a brace list of pairs that start with a string into an object, so reward(40020)
  // dumps as value 1 and data 40020, in that order because ordered_json keeps insertion order.
  auto reward = [](int data) { return ordered_json{{"value", 1}, {"data", data}}; };
  ordered_json doc = {
      {"data",
       ordered_json::array({
           ordered_json{{"id", 1}, {"desc", "系统bug"}, {"content", ordered_json::array({reward(1), reward(40020), reward(3)})}},
           ordered_json{{"id", 2}, {"desc", "系统2bug"}, {"content", ordered_json::array({reward(1)})}},
       })},
  };
  if (callBack) callBack(doc.dump());
}

void SDKBass::GetBuChang(int32_t, const std::function<void(bool)>& callBack) {
  if (callBack) callBack(true);
}

void SDKBass::MoNiBiTime(const DateTime&) {}
