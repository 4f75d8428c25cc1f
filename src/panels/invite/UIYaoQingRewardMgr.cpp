/*
 * Decides whether the invitation entry stays on the main screen. Start makes the first full check
 * and subscribes to the reward event; OnEnable repeats the date check on activation, and Refresh
 * hides the entry once the module reports that all is finished.
 */
#include "panels/invite/UIYaoQingRewardMgr.h"

#include "core/EventManager.h"
#include "core/PlatformMgr.h"
#include "data/PlayerData.h"
#include "data/YaoQingReward.h"
#include "engine/reflect/Fields.h"
#include "panels/invite/YaoQingCutOff.h"

REGISTER_COMPONENT(UIYaoQingRewardMgr, engine::Component) { type.Method("Refresh", &UIYaoQingRewardMgr::Refresh); }

namespace {
YaoQingReward& Invitations() { return PlayerData::GetDataForId<YaoQingReward>(DataEnum::YaoQingReward); }
}  // namespace

void UIYaoQingRewardMgr::OnEnable() {
  if (!yao_qing::BeforeCutOff()) gameObject()->SetActive(false);
}

void UIYaoQingRewardMgr::Start() {
  // Without platform support the entry is destroyed, not hidden, so nothing can activate it later.
  if (!PlatformMgr::Instance()._CurSDKBass->IsCanYaoqing()) {
    engine::GameObject::Destroy(gameObject());
    return;
  }
  if (Invitations().IsOpen() && yao_qing::BeforeCutOff()) {
    gameObject()->SetActive(true);
    Refresh();
    EventManager::Instance().AddEventListener(CV_EventType::YaoQingRewardGot, this,
                                              &UIYaoQingRewardMgr::OnYaoQingRewardGet);
    listening_ = true;
    return;
  }
  gameObject()->SetActive(false);
}

void UIYaoQingRewardMgr::OnDestroy() {
  // Start leaves early on some paths, so only a listener that was added is removed.
  if (listening_)
    EventManager::Instance().RemoveEventListener(CV_EventType::YaoQingRewardGot, this,
                                                 &UIYaoQingRewardMgr::OnYaoQingRewardGet);
  listening_ = false;
}

// Only hides; while something is left to finish, the active state is not touched.
void UIYaoQingRewardMgr::Refresh() {
  if (Invitations().CheckAllFinish()) gameObject()->SetActive(false);
}

void UIYaoQingRewardMgr::OnYaoQingRewardGet(const std::string&, const std::string&, const std::string&) { Refresh(); }
