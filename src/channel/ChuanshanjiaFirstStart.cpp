// The channel layer's first start: the real-name switch query, the first-start gate and the
// SDK start-up that consent unlocks.
#include <nlohmann/json.hpp>

#include "channel/Chuanshanjia.h"
#include "channel/DeviceIdentity.h"
#include "channel/WebReply.h"
#include "core/UIOpenPanelMgr.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"

namespace corvane {
namespace {

void OpenGatePanel(const char* name) {
  if (UIOpenPanelMgr* mgr = UIOpenPanelMgr::Instance()) mgr->OpenPanel(name, nullptr);
  else engine::Log::Warning(std::string("First-start gate: no panel manager to open ") + name);
}

}  // namespace

bool Chuanshanjia::HasFlag(const char* key, const char* exact) {
  std::optional<std::string> v = LoadData(key);
  if (!v) return false;
  return exact ? *v == exact : !v->empty();
}

ChannelWeb::BackEnd Chuanshanjia::RealNameBackEnd() const {
  return channel_bi == Channel_BI::ostrel ? ChannelWeb::BackEnd::GameApi : ChannelWeb::BackEnd::MiniGame;
}

bool Chuanshanjia::IsRealNameCheckOn() const { return !web_.Base(RealNameBackEnd()).empty(); }

bool Chuanshanjia::CanSendIdentity(std::string* setting) const {
  const ChannelWeb::BackEnd b = RealNameBackEnd();
  *setting = b == ChannelWeb::BackEnd::GameApi ? "web.gameApiBase" : "web.miniGameBase";
  // Identities go out only over https, or in the clear to this machine.
  return engine::HttpClient::IsSecureOrLoopbackUrl(web_.Base(b));
}

void Chuanshanjia::CheckIsCanShiming() {
  if (HasFlag(VerifyIdcardKey, "1")) return;
  // No back end (the shipped default): nothing to ask, and the check stays off.
  if (!IsRealNameCheckOn()) return;
  if (channel_bi == Channel_BI::ostrel) CheckCanShimingByOstrel();
  else CheckCanShimingByDyGame();
}

void Chuanshanjia::CheckCanShimingByOstrel() {
  web_.Get(ChannelWeb::BackEnd::GameApi, "/api/v1/ad/csj?appkey=" + AppKey + "&uuid=" + PersistentUUID::GetUUID(),
           WhileAlive([this](const std::string& text) {
             if (text == "{}") return;
             std::string why;
             std::optional<nlohmann::json> root = reply::ParseObject(text, &why);
             const nlohmann::json* data = root ? reply::Object(*root, "data") : nullptr;
             auto is = data ? data->find("is") : nlohmann::json::const_iterator();
             // Only an answer that says "is" decides; an error body without it changes nothing,
             // so a failing back end never switches the check off for good. One line per
             // answer, with at most its start: a body of any size reaches the log.
             if (!data || is == data->end()) {
               engine::Log::Debug("CheckIsCanShiming: no data.is in the answer; nothing changes: " + reply::Quote(text));
               return;
             }
             std::string value;
             if (is->is_string()) value = is->get<std::string>();
             else if (is->is_number_integer()) value = std::to_string(is->get<int64_t>());
             else if (is->is_number()) value = is->dump();
             else {
               engine::Log::Debug("CheckIsCanShiming: data.is is neither a number nor a text; nothing changes: " +
                                  reply::Quote(text));
               return;
             }
             engine::Log::Debug("CheckIsCanShiming jsonText:" + reply::Quote(text));
             if (value != "1") SaveDataNoCloud(VerifyIdcardKey, "1");
           }));
}

void Chuanshanjia::CheckCanShimingByDyGame() {
  nlohmann::ordered_json body;
  body["app_id"] = AppKey;
  web_.PostJson(ChannelWeb::BackEnd::MiniGame, "/wechat/getrealname",
                body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                WhileAlive([this](const std::string& text) {
                  if (text == "{}") return;
                  std::string why;
                  std::optional<nlohmann::json> root = reply::ParseObject(text, &why);
                  const nlohmann::json* data = root ? reply::Object(*root, "data") : nullptr;
                  int64_t isRealname = 0;
                  if (!data || !reply::Read(*data, "is_realname", isRealname)) {
                    engine::Log::Debug("CheckIsCanShiming: no integer data.is_realname in the answer; nothing changes: " +
                                       reply::Quote(text));
                    return;
                  }
                  engine::Log::Debug("CheckIsCanShiming jsonText:" + reply::Quote(text));
                  if (isRealname != 0) SaveDataNoCloud(VerifyIdcardKey, "1");
                }));
}

void Chuanshanjia::StartCheckAPKConfig() {
  if (HasFlag(YingsiZhengceKey)) {
    SdkInit();
    if (HasFlag(VerifyIdcardKey)) return;
    if (!IsRealNameCheckOn()) return;
    OpenGatePanel("APKShimingTipsPanel");
    return;
  }
  OpenGatePanel("APKYinsizhengcePanel");
}

bool Chuanshanjia::SdkInit() {
  InitMediationSdk();
  if (engine::HostDone done = engine::HostBridge::Current().CallEventClass("InitEventSdk"); !done)
    engine::Log::Debug("InitEventSdk failed: " + done.error);
  InitAdSdk();
  // The Android id is first read here, after consent.
  engine::Prefs& prefs = engine::Prefs::Current();
  if (!prefs.HasKey(AndroidIDPrefsKey) || prefs.GetString(AndroidIDPrefsKey).empty())
    prefs.SetString(AndroidIDPrefsKey, DeviceIdBridge::GetAndroidID());
  if (HasFlag(VerifyIdcardKey, "1")) CheckUpdateAPK();
  return true;
}

}  // namespace corvane
