/*
 * Turns the engine's callbacks into ticks for PlatformMgr and CoreHooks, and sends web requests.
 * Awake elects one instance and registers it with the facade, whose one-shot timer depends on
 * that; Update and FixedUpdate do nothing on any other instance. Update runs the timers counted in
 * frames, FixedUpdate the two that lead to saves. The text requests all pass through SendText,
 * which gives them one shared way of reporting failure.
 */
#include "core/PlatformAddin.h"

#include "core/CoreHooks.h"
#include "core/PlatformMgr.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/assets/SceneManager.h"
#include "engine/time/Time.h"

engine::Ref<PlatformAddin> PlatformAddin::_instance;

REGISTER_COMPONENT(PlatformAddin, engine::Component) {
  type.Field("saveCloudTime", &PlatformAddin::saveCloudTime);
  type.Field("InitCall", &PlatformAddin::InitCall);
  type.Method("GameEnterOk", &PlatformAddin::GameEnterOk);
}

void PlatformAddin::Awake() {
  if (_instance) {
    // The first instance wins; a copy in a reloaded boot scene removes itself.
    engine::GameObject::Destroy(gameObject());
    return;
  }
  _instance = this;
  _TimeCallTime = 0;
  engine::GameObject::DontDestroyOnLoad(gameObject());
  // Until this is set, PlatformMgr::RunTimeCall drops its timers.
  PlatformMgr::Instance()._addinObj = this;
}

void PlatformAddin::Start() {
  onlineMathTime = 0;
  onlineMathCnt = 0;
}

void PlatformAddin::Update() {
  // A copy that still gets a frame before it is destroyed would otherwise tick the shared facade a
  // second time.
  if (_instance.get() != this) return;
  const float u = engine::Time::unscaledDeltaTime();
  PlatformMgr::Instance().Update();

  // Zero means idle; only a positive time counts down.
  if (_TimeCallTime > 0) {
    _TimeCallTime -= u;
    if (_TimeCallTime <= 0) {
      // Cleared before the callback runs; clearing afterwards would wipe a timer the callback has
      // just armed.
      _TimeCallTime = 0;
      if (_TimeCallFinish) {
        // The callback may arm the timer again.
        auto call = _TimeCallFinish;
        // Runs a copy, because arming the timer inside the callback replaces _TimeCallFinish and
        // would destroy the function while it executes.
        call();
      } else {
        engine::Log::Debug("PlatformAddin: one-shot timer ran out without a callback");
      }
    }
  }

  onlineMathTime += u;
  if (isStartOnLine && onlineMathTime >= 1) {
    // The overshoot is dropped, not carried over: with frames of 0.4 s a tick comes every 1.2 s. A
    // long frame also counts as one tick.
    onlineMathTime = 0;
    AddOnlineTime();
    onlineMathCnt += 1;
    // Saves after sixty ticks, so about once a minute, while each tick only adds to the running
    // count.
    if (onlineMathCnt >= 60) {
      SaveOnlineTime();
      onlineMathCnt = 0;
    }
  }

  if (isPlayGameOk) {
    timeSToCall -= u;
    if (timeSToCall <= 0) {
      // Restarts from a full second, so this tick too drops its overshoot and comes at most once a
      // frame.
      timeSToCall = 1;
      CoreHooks::TimeSToCall();
    }
  }
}

void PlatformAddin::FixedUpdate() {
  if (_instance.get() != this) return;
  // The frame's unscaled time, not the fixed step's length: the save timers advance by one
  // frame per fixed step.
  const float u = engine::Time::unscaledDeltaTime();
  PlatformMgr::Instance().UpdateSaveCache(u);
  UpdateCloudTime(u);
}

void PlatformAddin::GameEnterOk() {
  isPlayGameOk = true;
  PlatformMgr::Instance()._CurSDKBass->GameEnterOk();
}

// There is a single slot: arming again replaces both the time and the callback of a timer still
// running. A time of zero or less leaves the timer idle, and its callback is not called.
void PlatformAddin::RunTimeCall(double time, std::function<void()> finishCall) {
  if (!finishCall) engine::Log::Debug("PlatformAddin: one-shot timer armed without a callback");
  _TimeCallFinish = std::move(finishCall);
  _TimeCallTime = static_cast<float>(time);
  // The first timer armed also starts the online-time ticks in Update; nothing in this class stops
  // them again.
  isStartOnLine = true;
}

void PlatformAddin::AddOnlineTime() {
  CoreHooks::AddOnlineTime();
}

void PlatformAddin::SaveOnlineTime() {
  CoreHooks::RefreshLastOnlineTime();
}

void PlatformAddin::UpdateCloudTime(float fdt) {
  curCloundTime += fdt;
  // With an interval of 60, the cloud save runs on the first fixed step that brings the sum to 60
  // or more, and the count restarts at zero.
  if (saveCloudTime <= curCloundTime) {
    curCloundTime = 0;
    PlatformMgr::Instance()._CurSDKBass->SaveCloudCacahe(false, false);
  }
}

void PlatformAddin::SetSaveServerTime(float saveTime) {
  // The time already counted is kept: if 45 s have passed and the interval becomes 30, the next
  // fixed step saves.
  saveCloudTime = saveTime;
  engine::Log::Debug("saveCloudTime:" + fmt::format("{}", saveTime));
}

void PlatformAddin::SendText(const std::string& method, const std::string& url, const std::string& body,
                             const std::string& contentType, const TextCall& answer) {
  engine::HttpRequest req;
  req.method = method;
  req.url = url;
  req.body = body;
  // The login GET passes an empty type and so sends no such header.
  if (!contentType.empty()) req.headers.emplace_back("Content-Type", contentType);
  engine::Ref<PlatformAddin> self(this);
  engine::HttpClient::Shared().Send(std::move(req), [self, answer](engine::HttpResponse r) {
    // Requests belong to this object: once it is gone, nothing answers.
    if (!self || !answer) return;
    if (!r.Succeeded()) {
      // A completed request has a status to report; one that never completed has only its error
      // text.
      engine::Log::Debug("web request failed: " + (r.completed ? "status " + std::to_string(r.status) : r.error));
      answer("{}");
      return;
    }
    answer(r.body);
  });
}

void PlatformAddin::WebRequestGetLogin(const std::string& url, const TextCall& callback) {
  // A login answer nobody receives is pointless, so nothing is sent. The POST requests do go out
  // without a callback, since the server still gets their data.
  if (!callback) {
    engine::Log::Debug("WebRequestGetLogin without a callback: " + url);
    return;
  }
  SendText("GET", url, "", "", callback);
}

void PlatformAddin::WebRequestAdRecord(const std::string& url, const std::string& json, const TextCall& feedBackCall) {
  SendText("POST", url, json, "application/json", feedBackCall);
}

void PlatformAddin::RunPostJsonToHttp(const std::string& url, const std::string& json, const TextCall& feedBackCall) {
  SendText("POST", url, json, "application/json", feedBackCall);
}

void PlatformAddin::WebRequestData(const std::string& url, const std::string& json, const TextCall& feedBackCall) {
  SendText("POST", url, json, "application/json", feedBackCall);
}

void PlatformAddin::RunPostWWWFormToHttp(const std::string& url, const WWWForm& wfrom, const TextCall& feedBackCall) {
  SendText("POST", url, engine::HttpClient::EncodeForm(wfrom.fields), "application/x-www-form-urlencoded", feedBackCall);
}

void PlatformAddin::WebRequestTexture(const std::string& url, const TextureCall& callback) {
  engine::HttpRequest req;
  req.url = url;
  engine::Ref<PlatformAddin> self(this);
  engine::HttpClient::Shared().Send(std::move(req), [self, callback, url](engine::HttpResponse r) {
    if (!self || !callback || !r.Succeeded()) return;
    // Decoding takes over the body, so r.body must not be read after this.
    auto texture = engine::Texture2D::FromBytes(std::move(r.body), url);
    if (!texture) {
      engine::Log::Debug("web picture is not a PNG or JPEG: " + url);
      return;
    }
    callback(texture);
  });
}

void PlatformAddin::SkipScene(const std::string& name) {
  // The name is given without folder or extension: "Main" becomes
  // "AddressResources/Scenes/Main.scene".
  engine::SceneManager::LoadSceneAsync("AddressResources/Scenes/" + name + ".scene", true);
}
