// The channel layer's device identity, analytics events, pause and resume, and the mini-game
// login.
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "channel/AppLifecycleListener.h"
#include "channel/Chuanshanjia.h"
#include "channel/DeviceIdentity.h"
#include "channel/WebReply.h"
#include "core/PlatformAddin.h"
#include "core/PlatformMgr.h"
#include "core/TimeTool.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/GameObject.h"

namespace corvane {
namespace {
// The same text is the event id sent to the back end and the preference key that marks the login
// event as sent. Changing it would make installs that are already marked send the event once more.
const char* kLoginEvent = "_qz_app_login";

// A key that was never stored and a key stored as empty both read as an empty string, so callers
// test one condition, empty(), for "not there yet".
std::string StoredPref(const char* key) {
  engine::Prefs& prefs = engine::Prefs::Current();
  return prefs.HasKey(key) ? prefs.GetString(key) : std::string();
}

int64_t DeviceUnixNow() { return TimeTool::ConvertDateTimeToUtc_10(DateTime::Now()); }

// The device's local time as "yyyy-MM-dd HH:mm:ss".
std::string LocalTimeText() {
  DateTime t = DateTime::Now();
  // Padding keeps every field at a fixed width: 7 March 2025, 4:05:09 gives "2025-03-07 04:05:09".
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", t.Year(), t.Month(), t.Day(), t.Hour(), t.Minute(), t.Second());
}
}  // namespace

// EventRecord sends nothing but these keys, compared letter by letter. A new event needs its key
// here, and the array size of 8 has to change with it.
const std::array<const char*, 8> Chuanshanjia::kEventRecordKeys{
    "qz_csj_privacy_show",       "qz_csj_privacy_agree",      "qz_csj_privacy_cancel",     "qz_csj_privacy_exit",
    "qz_csj_certification_show", "qz_csj_certification_pass", "qz_csj_certification_skip", "qz_csj_certification_exit"};

// --- Device identity ---

std::string Chuanshanjia::GetAndroidID() const { return StoredPref(AndroidIDPrefsKey); }
// Empty until something has stored an OAID. The login event and the mini-game login both read
// empty as "ask again and wait".
std::string Chuanshanjia::GetOAID() const { return StoredPref("OAID"); }
std::string Chuanshanjia::GetUUID() const { return PersistentUUID::GetUUID(); }

// Needs the platform scene object to exist already. Called before that, it logs and attaches
// nothing, and it arms no later attempt.
void Chuanshanjia::AddLifecycleListener() {
  PlatformAddin* addin = PlatformMgr::HasInstance() ? PlatformMgr::Instance().GetAddin() : nullptr;
  if (!addin) {
    engine::Log::Debug("No platform scene object: pause and resume are not forwarded");
    return;
  }
  AppLifecycleListener* listener = addin->gameObject()->AddComponent<AppLifecycleListener>();
  listener->Init(this);
  _AppLifecycleListener = engine::Ref<AppLifecycleListener>(listener);
}

// --- Analytics ---

void Chuanshanjia::EventRecord(const std::string& key) {
  if (channel_bi != Channel_BI::ostrel) return;
  bool known = false;
  // A key outside the list is dropped silently, before any request is built.
  for (const char* k : kEventRecordKeys) known = known || key == k;
  if (!known) return;
  OstrelPostEvent(key, "", "", nullptr);
  // Consent is what starts the login event. It is only armed here, so it goes out through
  // OnLoginEventTimer and not within this call.
  if (key == "qz_csj_privacy_agree") fDelayLoginEvent = 0.5f;
}

// The login event alone passes two gates, the sent mark and the presence of both device ids; other
// events are posted even while the ids are empty. When a gate stops the login event, the callback
// isn't called.
void Chuanshanjia::OstrelPostEvent(const std::string& eventId, const std::string& event_param,
                                   const std::string& duration, const TextCall& callback) {
  const bool loginEvent = eventId == kLoginEvent;
  if (loginEvent) {
    // Tested before the ids, so an install that is already marked neither asks for the OAID nor
    // arms the timer again.
    if (StoredPref(kLoginEvent) == "1") return;
    if (GetOAID().empty() || GetAndroidID().empty()) {
      // The event isn't queued. The OAID is requested, the delay is set, and the timer's next call
      // starts over with whatever ids are stored by then.
      OAIDHelper::GetOAID();
      engine::Log::Debug("_qz_app_login androidId == null || oaid == null ");
      fDelayLoginEvent = 1;
      return;
    }
  }
  WWWForm form;
  form.AddField("appkey", AppKey);
  form.AddField("uuid", GetUUID());
  form.AddField("app_channel", "android");
  form.AddField("app_init_channel", "android");
  form.AddField("app_version", "1.0.0");
  form.AddField("os_type", "android");
  // Taken while the form is built, so it tells when the event was posted, not when it was
  // answered.
  form.AddField("event_time", LocalTimeText());
  form.AddField("install_time", GetInstallTime());
  form.AddField("openid", GetAndroidID());
  form.AddField("android_id", GetAndroidID());
  form.AddField("oaid", GetOAID());
  form.AddField("scene_id", "");
  form.AddField("event_id", eventId);
  form.AddField("event_param", event_param);
  form.AddField("duration", duration);
  web_.PostForm(ChannelWeb::BackEnd::GameApi, "/api/v1/dygame/event", form,
                WhileAlive([eventId, loginEvent, callback](const std::string& text) {
                  // Marked sent whatever the answer: a failed post is not tried again.
                  if (loginEvent) {
                    engine::Log::Debug("_qz_app_login finish");
                    // The answer can arrive when no preference store exists. The mark is then left
                    // unwritten, and the sent test above will not stop a later login event.
                    if (engine::Prefs::Exists()) engine::Prefs::Current().SetString(kLoginEvent, "1");
                  }
                  engine::Log::Debug("OstrelPostEvent->:" + eventId + "=>" + reply::Quote(text));
                  // Receives the raw answer, a failed one included, so a caller that chains a
                  // second post on it goes on either way.
                  if (callback) callback(text);
                }));
}

void Chuanshanjia::OnLoginEventTimer() {
  if (channel_bi == Channel_BI::ostrel) OstrelPostEvent(kLoginEvent, "", "", nullptr);
}

void Chuanshanjia::Duration(int64_t time) {
  if (channel_bi != Channel_BI::ostrel) return;
  OstrelPostEvent("_qz_app_duration", "", std::to_string(time), nullptr);
}

void Chuanshanjia::OnHide() {
  const int64_t now = DeviceUnixNow();
  // Reports the span since playTime and then moves playTime up to now, so no second is reported
  // twice. With playTime 1000 and now 1060, "60" is posted and playTime becomes 1060.
  Duration(now - playTime);
  playTime = now;
  engine::Log::Debug("OnHide");
  // A paused application can be ended without notice: the pending saves are written now.
  if (PlatformMgr::HasInstance() && PlatformMgr::Instance()._CurSDKBass.get() == this) PlatformMgr::Instance().FlushSaveCache();
  // Runs for any layer that is hidden, while the flush above is limited to the layer PlatformMgr
  // currently uses.
  SaveCloudCacahe(false, false);
}

void Chuanshanjia::OnShow() { delayHttpLoadBiTime = 0.05f; }

// The install time is the local time of the first call, stored then and returned unchanged
// afterwards. Removing the stored key would give the install a new date.
std::string Chuanshanjia::GetInstallTime() {
  engine::Prefs& prefs = engine::Prefs::Current();
  if (prefs.HasKey("InstallTime")) return prefs.GetString("InstallTime");
  std::string now = LocalTimeText();
  prefs.SetString("InstallTime", now);
  return now;
}

// --- The mini-game login ---

void Chuanshanjia::WebRequestGetLoginDYGAME() {
  // Both ids go into the query, so the request waits until both are stored. Each attempt that
  // comes too early asks for the OAID and sets the delay for the next one.
  if (GetOAID().empty() || GetAndroidID().empty()) {
    OAIDHelper::GetOAID();
    engine::Log::Debug("_dygame_app_login androidId == null || oaid == null ");
    delayHttpLogin = 1;
    return;
  }
  const std::pair<const char*, std::string> pairs[] = {
      {"appId", RankAppKey},      {"login_type", "1"},   {"game_version", "1.0.0"},
      {"system", "android"},      {"platform", "android"}, {"code", ""},
      {"openid", GetAndroidID()}, {"oaid", GetOAID()},   {"scene", "0"}};
  std::string query;
  for (const auto& [k, v] : pairs) {
    if (!query.empty()) query += '&';
    // Only values are escaped, since the keys are plain literals. Unescaped, a '&' inside a value
    // would start a new pair.
    query += std::string(k) + "=" + engine::HttpClient::EscapeDataString(v);
  }
  web_.Get(ChannelWeb::BackEnd::MiniGame, "/wechat/wechatnewlogin?" + query,
           WhileAlive([this](const std::string& text) { OnLoginReply(text); }));
}

// Each check that fails writes its reason to why and leaves rev empty. All failures therefore meet
// at one exit, which logs the reason and arms the retry.
void Chuanshanjia::OnLoginReply(const std::string& text) {
  std::string why;
  std::optional<PostRevData> rev;
  // Tested before parsing because "{}" is valid JSON and would otherwise be logged as a missing
  // code.
  if (text == "{}") {
    why = "no answer";
  } else if (std::optional<nlohmann::json> root = reply::ParseObject(text, &why)) {
    PostRevData r;
    if (!reply::Read(*root, "code", r.code)) {
      why = "no integer code";
    } else if (r.code != 501) {
      // 501 is the one code that lets the login through. An answer with code 200, for example,
      // ends as "code 200" and is tried again.
      why = "code " + std::to_string(r.code);
    } else {
      LoginData d;
      if (const nlohmann::json* data = reply::Object(*root, "data")) {
        // The results of these reads aren't checked: a missing field doesn't fail the login, a
        // missing data object does.
        reply::Read(*data, "open_id", d.open_id);
        reply::Read(*data, "unionid", d.unionid);
        reply::Read(*data, "user_id", d.user_id);
        reply::Read(*data, "last_platform", d.last_platform);
        reply::Read(*data, "isRegisterUser", d.isRegisterUser);
        reply::Read(*data, "isReactiveuser", d.isReactiveuser);
        r.data = d;
        rev = r;
      } else {
        why = "no data object";
      }
    }
  }
  if (!rev) {
    engine::Log::Debug("WebRequestGetLoginDYGAME failed (" + why + "): " + reply::Quote(text) + "; again in 1 s");
    // No attempts are counted, so the login repeats for as long as it fails.
    delayHttpLogin = 1;
    return;
  }
  loginData = rev->data;
  GetBiTimeDYGamePostBlackList(nullptr);
}

}  // namespace corvane
