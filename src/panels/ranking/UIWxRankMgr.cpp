/*
 * Holds one instance and a countdown that ends in a single SetWorldRank call. DelaySendData arms
 * the countdown and Update runs it down; SendData uploads at once and leaves a running countdown
 * alone, so the delayed upload still follows.
 */
#include "panels/ranking/UIWxRankMgr.h"

#include "core/PlatformMgr.h"
#include "core/UIOpenPanelMgr.h"
#include "engine/reflect/Fields.h"
#include "engine/time/Time.h"

REGISTER_COMPONENT(UIWxRankMgr, engine::Component) {
  type.Field("delayTimer", &UIWxRankMgr::delayTimer);
  type.Method("SendData", &UIWxRankMgr::SendData);
  type.Method("InstantSendData", &UIWxRankMgr::InstantSendData);
  type.Method("DelaySendData", &UIWxRankMgr::DelaySendData);
  type.Method("ClickRank", &UIWxRankMgr::ClickRank);
}

namespace {
constexpr float kUploadDelay = 5;
}

void UIWxRankMgr::Awake() {
  // The first live instance keeps the slot. OnDestroy clears it only for the holder, so the end of
  // a duplicate changes nothing.
  if (!instance_.IsLive()) instance_ = engine::Ref<UIWxRankMgr>(this);
}

void UIWxRankMgr::Start() { gameObject()->SetActive(PlatformMgr::Instance()._CurSDKBass->IsCanRank()); }

void UIWxRankMgr::OnDestroy() {
  if (instance_.get() == this) instance_.reset();
}

void UIWxRankMgr::Update() {
  if (delayTimer <= 0) return;
  delayTimer -= engine::Time::deltaTime();
  if (delayTimer <= 0) SendData();
}

void UIWxRankMgr::SendData() { PlatformMgr::Instance().SetWorldRank(nullptr); }

void UIWxRankMgr::DelaySendData() {
  // A running delay is never restarted: the upload follows the first request of a burst.
  if (delayTimer > 0) return;
  // Requests at 0, 2 and 4 s give one upload at about 5 s.
  delayTimer = kUploadDelay;
}

void UIWxRankMgr::ClickRank() {
  if (UIOpenPanelMgr* panels = UIOpenPanelMgr::Instance()) panels->OpenPanel("UIWxRankPanel", nullptr);
}
