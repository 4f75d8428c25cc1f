// The channel layer's update check: asks the game API whether a newer package exists and
// opens the update panel with it.
#include <nlohmann/json.hpp>

#include "channel/APKUpdatePanel.h"
#include "channel/Chuanshanjia.h"
#include "channel/WebReply.h"
#include "core/UIOpenPanelMgr.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Log.h"
#include "ui/VersionShow.h"

namespace corvane {

// Sends the running version, escaped because it goes into a query string. OnUpdateReply may arm
// delayCheckUpdateAPK, whose timer row calls this method again.
void Chuanshanjia::CheckUpdateAPK() {
  const std::string version = engine::HttpClient::EscapeDataString(VersionShow::AppVersion());
  const std::string path = "/api/v1/ad/gameVersion?appkey=" + AppKey + "&version=" + version;
  // The app key stays out of the log.
  engine::Log::Debug("CheckUpdateAPK url:" + web_.Url(ChannelWeb::BackEnd::GameApi,
                                                      "/api/v1/ad/gameVersion?appkey=<hidden>&version=" + version));
  web_.Get(ChannelWeb::BackEnd::GameApi, path, WhileAlive([this](const std::string& text) { OnUpdateReply(text); }));
}

// Tells a failed request from a finished one. No parsable object, or a code other than 200,
// repeats the check after 1 s, with no limit on the tries; a 200 without the flag ends the check.
void Chuanshanjia::OnUpdateReply(const std::string& text) {
  std::string why;
  // The text "{}" counts as no answer: it is retried like other failures, but without a log line.
  std::optional<nlohmann::json> root = text == "{}" ? std::nullopt : reply::ParseObject(text, &why);
  int32_t code = 0;
  if (!root || !reply::Read(*root, "code", code) || code != 200) {
    if (text != "{}")
      engine::Log::Debug("CheckUpdateAPK: no answer with code 200 (" + (root ? std::string("code ") + std::to_string(code) : why) +
                         "); asking again in 1 s");
    delayCheckUpdateAPK = 1;
    return;
  }
  const nlohmann::json* data = reply::Object(*root, "data");
  bool isUpdate = false;
  if (!data || !reply::Read(*data, "is_update", isUpdate)) {
    engine::Log::Debug("CheckUpdateAPK: code 200 without a data.is_update flag; no update");
    return;
  }
  if (!isUpdate) return;
  std::string version, url, sha256;
  // These reads are not checked, so the panel is opened even if one of the fields is missing.
  reply::Read(*data, "version", version);
  reply::Read(*data, "downloandURL", url);
  reply::Read(*data, "sha256", sha256);
  UIOpenPanelMgr* mgr = UIOpenPanelMgr::Instance();
  if (!mgr) {
    engine::Log::Warning("CheckUpdateAPK: no panel manager to open " + std::string(APKUpdatePanel::kPanelName));
    return;
  }
  // The texts are captured by value, so the callback stays valid if it runs after this method has
  // returned. The digest is handed over before the version and address.
  mgr->OpenPanel(APKUpdatePanel::kPanelName, [version, url, sha256](engine::GameObject* panel) {
    APKUpdatePanel* p = panel ? panel->GetComponent<APKUpdatePanel>() : nullptr;
    if (!p) return;
    p->SetPackageDigest(sha256);
    p->SetNewVersionAndDownloand(version, url);
  });
}

}  // namespace corvane
