/*
 * Shows the consent choice and acts on it. Both link buttons go through OpenLink, where a failure
 * is only logged. Refusing records the event and asks the world to quit. Accepting stores the
 * flag, closes the panel, may open the real-name panel, and then starts the SDK.
 */
#include "channel/APKYinsizhengcePanel.h"

#include "channel/Chuanshanjia.h"
#include "core/PlatformMgr.h"
#include "core/UIOpenPanelMgr.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

REGISTER_COMPONENT_NAMED(corvane::APKYinsizhengcePanel, "APKYinsizhengcePanel", engine::Component) {
  type.Method("Yonghuxieyi", &corvane::APKYinsizhengcePanel::Yonghuxieyi);
  type.Method("Yingsi", &corvane::APKYinsizhengcePanel::Yingsi);
  type.Method("NoBtn", &corvane::APKYinsizhengcePanel::NoBtn);
  type.Method("YesBtn", &corvane::APKYinsizhengcePanel::YesBtn);
}

namespace corvane {
namespace {

// Dereferenced without a test: the platform layer must exist before this panel starts.
SDKBass& Platform() { return *PlatformMgr::Instance()._CurSDKBass; }

void OpenLink(const std::string& url) {
  if (url.empty()) {
    engine::Log::Debug("No address is set for this link");
    return;
  }
  if (engine::HostDone done = engine::HostBridge::Current().OpenLink(url); !done)
    engine::Log::Debug("The link was not opened (" + done.error + "): " + url);
}

}  // namespace

void APKYinsizhengcePanel::Start() { Platform().EventRecord("qz_csj_privacy_show"); }

void APKYinsizhengcePanel::Yonghuxieyi() { OpenLink(Chuanshanjia::userURL); }

void APKYinsizhengcePanel::Yingsi() { OpenLink(Chuanshanjia::privacyURL); }

void APKYinsizhengcePanel::NoBtn() {
  Platform().EventRecord("qz_csj_privacy_cancel");
  // The orderly end: pending saves are written before the process ends.
  engine::World::Current().RequestQuit();
  engine::Log::Debug("已请求关闭应用程序。");
}

void APKYinsizhengcePanel::YesBtn() {
  SDKBass& platform = Platform();
  platform.SaveDataNoCloud(YingsiZhengceKey, "1");
  engine::GameObject::Destroy(gameObject());
  platform.EventRecord("qz_csj_privacy_agree");
  // Null for the offline layer, which then skips the real-name panel but still reaches SdkInit.
  auto* layer = dynamic_cast<Chuanshanjia*>(&platform);
  std::optional<std::string> verified = platform.LoadData(Chuanshanjia::VerifyIdcardKey);
  // A flag that is absent and one stored as empty text both count as not verified.
  if ((!verified || verified->empty()) && layer && layer->IsRealNameCheckOn()) {
    if (UIOpenPanelMgr* mgr = UIOpenPanelMgr::Instance()) mgr->OpenPanel("APKShimingTipsPanel", nullptr);
  }
  // Runs whether or not the real-name panel was opened; the start does not wait for that check.
  platform.SdkInit();
}

}  // namespace corvane
