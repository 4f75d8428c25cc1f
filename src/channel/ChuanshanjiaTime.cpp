// The channel layer's start-up, frame tick and server clock.
#include <nlohmann/json.hpp>

#include "channel/Chuanshanjia.h"
#include "channel/WebReply.h"
#include "core/GameHooks.h"
#include "core/TimeTool.h"
#include "data/PlayerData.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"

namespace corvane {

// Update walks these rows in order on each frame. A row with a countdown field calls its action
// once when that field runs out, and the row with a null countdown runs on each frame. Scaled rows
// follow the game's time scale, while the clock and the server time request keep going when that
// scale is zero.
const std::array<Chuanshanjia::Timer, 7> Chuanshanjia::kTimers{{
    {"delayCheckUpdateAPK", TimeBase::Scaled, &Chuanshanjia::delayCheckUpdateAPK, &Chuanshanjia::CheckUpdateAPK},
    {"delayHttpLogin", TimeBase::Scaled, &Chuanshanjia::delayHttpLogin, &Chuanshanjia::WebRequestGetLoginDYGAME},
    {"fDelayLoginEvent", TimeBase::Scaled, &Chuanshanjia::fDelayLoginEvent, &Chuanshanjia::OnLoginEventTimer},
    {"StartCheck", TimeBase::Scaled, &Chuanshanjia::StartCheck, &Chuanshanjia::StartCheckAPKConfig},
    {"delayHttpLoadWorldRank", TimeBase::Scaled, &Chuanshanjia::delayHttpLoadWorldRank, &Chuanshanjia::GetRankByOstrel},
    {"clock", TimeBase::Unscaled, nullptr, &Chuanshanjia::TickClock},
    {"delayHttpLoadBiTime", TimeBase::Unscaled, &Chuanshanjia::delayHttpLoadBiTime, &Chuanshanjia::OnBiTimeTimer},
}};

// Seeds the clock and play time from the device, then starts the channel's services. The ostrel
// channel reports the app opening here, and other channels send the login request at once.
void Chuanshanjia::Init() {
  // Cleared before the login request below, so that a delay armed by that request is not wiped.
  delayHttpLogin = 0;
  isEnterGameScene = false;
  bi_time = TimeTool::ConvertDateTimeToUtc_10(DateTime::Now());
  AddLifecycleListener();
  playTime = TimeTool::ConvertDateTimeToUtc_10(DateTime::Now());
  if (channel_bi == Channel_BI::ostrel) {
    OstrelPostEvent("_qz_app_open", "", "", nullptr);
  } else {
    WebRequestGetLoginDYGAME();
  }
  CheckIsCanShiming();
  // Both delays run out in Update, not here: the time request counts unscaled time, the login
  // event scaled time.
  delayHttpLoadBiTime = 0.05f;
  fDelayLoginEvent = 0.1f;
  PreInitAdNetworks();
}

void Chuanshanjia::Update() {
  const float scaled = engine::Time::deltaTime();
  const float unscaled = engine::Time::unscaledDeltaTime();
  for (const Timer& t : kTimers) {
    if (!t.countdown) {
      (this->*t.action)();
      continue;
    }
    float& value = this->*t.countdown;
    // Zero or less means not armed, so setting a delay to 0 cancels the action instead of running
    // it at once.
    if (value <= 0) continue;
    value -= t.base == TimeBase::Scaled ? scaled : unscaled;
    if (value <= 0) {
      // Before the action, which may arm the timer again.
      value = 0;
      (this->*t.action)();
    }
  }
}

void Chuanshanjia::TickClock() {
  timeAddStep += engine::Time::unscaledDeltaTime();
  // One second at most per frame: after a long frame the clock catches up a second a frame.
  if (timeAddStep >= 1) {
    // Subtracting instead of clearing carries the fraction over: 1.3 leaves 0.3 towards the next
    // second.
    timeAddStep -= 1;
    AddClockSecond();
  }
}

DateTime Chuanshanjia::GetCurNowTime() { return TimeTool::TimestampToDateTime(bi_time); }

void Chuanshanjia::GetBiTime(const Action& callback) { GetBiTimeOstrel(callback); }

void Chuanshanjia::GetBiTimeNoNextDay(const Action& callback) { GetBiTimeNoNextDay_Ostrel(callback); }

// The time is taken even before the player data exists; only the day check is skipped then, and
// this call does not make up for it later.
void Chuanshanjia::SetBiTime(int64_t curBiTime) {
  bi_time = curBiTime;
  if (IsReady() && GameHooks::IsPlayerDataCreated()) PlayerData::Instance().CheckNextDay();
}

// Wraps a reply handler that captures a raw `this`: once alive_ is gone with its object, a late
// reply is dropped. The lock is only a test and is released before fn runs, so replies must arrive
// on the thread that destroys the object.
std::function<void(const std::string&)> Chuanshanjia::WhileAlive(std::function<void(const std::string&)> fn) {
  std::weak_ptr<bool> alive = alive_;
  return [alive, fn = std::move(fn)](const std::string& text) {
    if (alive.lock()) fn(text);
  };
}

// Returns the server's Unix seconds, or nothing with the cause in `why`, which must not be null.
// The success code is a parameter because the back ends differ: 200 for the game API, 0 for the
// mini-game one.
std::optional<int64_t> Chuanshanjia::ReadServerTime(const std::string& text, int32_t successCode, std::string* why) {
  if (text == "{}") {
    *why = "no answer";
    return std::nullopt;
  }
  std::optional<nlohmann::json> root = reply::ParseObject(text, why);
  if (!root) return std::nullopt;
  DyGameGetTimeRevData rev;
  if (!reply::Read(*root, "code", rev.code)) {
    *why = "no integer code";
    return std::nullopt;
  }
  if (rev.code != successCode) {
    *why = "code " + std::to_string(rev.code);
    return std::nullopt;
  }
  if (const nlohmann::json* data = reply::Object(*root, "data")) {
    DyGameGetTime t;
    // The results of these reads are not looked at; the range check on the time below decides
    // whether the answer counts.
    reply::Read(*data, "time", t.time);
    reply::Read(*data, "platform", t.platform);
    rev.data = t;
  }
  // A success without a usable time would put the clock at 1970 (or beyond what the
  // date-times hold) and run the daily reset against it: it counts as a failure.
  if (!rev.data) {
    *why = "no data object";
    return std::nullopt;
  }
  if (rev.data->time <= 0 || !TimeTool::HoldsTimestamp(rev.data->time)) {
    *why = "no usable time";
    return std::nullopt;
  }
  return rev.data->time;
}

// Shared end of the time requests. A failed reply leaves bi_time as it was, drops the callback and
// arms the retry; a good one sets the clock first, so the callback already sees the new time.
void Chuanshanjia::OnTimeReply(const char* what, const std::string& text, int32_t successCode, bool dailyCheck,
                               const Action& callback) {
  std::string why;
  std::optional<int64_t> time = ReadServerTime(text, successCode, &why);
  if (!time) {
    engine::Log::Debug(std::string(what) + " failed (" + why + "): " + reply::Quote(text) + "; again in 1 s");
    // The retry is the automatic refresh: no callback, with the daily check.
    delayHttpLoadBiTime = 1;
    return;
  }
  if (dailyCheck) {
    SetBiTime(*time);
  } else {
    bi_time = *time;
  }
  engine::Log::Debug(std::string(what) + " bi_time:" + std::to_string(bi_time));
  if (callback) callback();
}

void Chuanshanjia::GetBiTimeOstrel(const Action& callback) {
  web_.Get(ChannelWeb::BackEnd::GameApi, "/api/v1/dygame/configV3?appkey=" + AppKey + "&version=1.0.0",
           WhileAlive([this, callback](const std::string& text) { OnTimeReply("GetBiTimeOstrel", text, 200, true, callback); }));
}

void Chuanshanjia::GetBiTimeNoNextDay_Ostrel(const Action& callback) {
  web_.Get(ChannelWeb::BackEnd::GameApi, "/api/v1/dygame/configV3?appkey=" + AppKey + "&version=1.0.0",
           WhileAlive([this, callback](const std::string& text) {
             OnTimeReply("GetBiTimeNoNextDay_Ostrel", text, 200, false, callback);
           }));
}

void Chuanshanjia::GetBiTimeDYGamePostBlackList(const Action& callback) {
  nlohmann::ordered_json body;
  body["app_id"] = RankAppKey;
  body["user_id"] = GetDyGameUserid();
  web_.PostJson(ChannelWeb::BackEnd::MiniGame, "/wechat/newgettime", body.dump(),
                WhileAlive([this, callback](const std::string& text) { OnTimeReply("GetBiTimeDYGame", text, 0, true, callback); }));
}

}  // namespace corvane
