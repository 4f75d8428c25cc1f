/*
 * Chooses what a returning player sees first and keeps the entry button's visibility in line with
 * the unclaimed absence. Start registers for the claim event and then makes the choice once; later
 * claims only update the button. The offline panel carries a close action that leads to the
 * sign-in, so the two never open together from here.
 */
#include "panels/offline/UIOfflineRewardBtn.h"

#include "core/EventManager.h"
#include "core/UIOpenPanelMgr.h"
#include "data/OfflineReward.h"
#include "data/PlayerData.h"
#include "data/Qitiandenglu.h"
#include "engine/platform/Log.h"
#include "engine/reflect/Fields.h"
#include "engine/scene/GameObject.h"
#include "ui/DelayDelete.h"

REGISTER_COMPONENT(UIOfflineRewardBtn, engine::Component) {
  type.Method("CheckOpenOfflineReward", &UIOfflineRewardBtn::CheckOpenOfflineReward);
}

namespace {
OfflineReward& Module() { return PlayerData::GetDataForId<OfflineReward>(DataEnum::OfflineReward); }

// The manager of the live main scene; none while the scene is going away (a panel destroyed
// with the scene must not open another).
UIOpenPanelMgr* LiveManager() {
  UIOpenPanelMgr* mgr = UIOpenPanelMgr::Instance();
  if (!mgr || mgr->gameObject()->IsDestroyPending()) return nullptr;
  return mgr;
}
}  // namespace

void UIOfflineRewardBtn::Start() {
  EventManager::Instance().AddEventListener(CV_EventType::OfflineRewardGot, this, &UIOfflineRewardBtn::OnRewardGet);
  listening_ = true;
  CheckOpenOfflineReward();
}

void UIOfflineRewardBtn::OnDestroy() {
  if (listening_)
    EventManager::Instance().RemoveEventListener(CV_EventType::OfflineRewardGot, this, &UIOfflineRewardBtn::OnRewardGet);
  listening_ = false;
}

void UIOfflineRewardBtn::OnRewardGet(const std::string&, const std::string&, const std::string&) { ShowButton(); }

// The comparison is strict: 60 seconds hides the button, 61 shows it.
void UIOfflineRewardBtn::ShowButton() { gameObject()->SetActive(Module().GetOfflineTime() > kMinOfflineSeconds); }

void UIOfflineRewardBtn::OpenSignInWhenDue() {
  Qitiandenglu& signIn = PlayerData::GetDataForId<Qitiandenglu>(DataEnum::Qitiandenglu);
  // Both conditions must hold, otherwise nothing opens.
  if (!signIn.IsTan() || !signIn.CheckRed("")) return;
  if (UIOpenPanelMgr* mgr = LiveManager()) mgr->OpenPanel(kSignInPanel, nullptr);
}

void UIOfflineRewardBtn::CheckOpenOfflineReward() {
  OfflineReward& module = Module();
  // A refresh count alone is enough to count as a reward, even when both amounts are zero.
  const bool hasReward = module.GetOffline_YuQiReward() + module.GetOffline_FangShiReward() != 0 ||
                         module.GetOffline_RefreshCnt() != 0;
  if (!hasReward) {
    gameObject()->SetActive(false);
    OpenSignInWhenDue();
    return;
  }
  // A reward of a minute or less is kept for later and opens nothing, not even the sign-in.
  if (module.GetOfflineTime() > kMinOfflineSeconds) {
    if (UIOpenPanelMgr* mgr = LiveManager()) {
      mgr->OpenPanel(kOfflinePanel, [](engine::GameObject* panel) {
        // The action is a static function, so it does not depend on this button still existing
        // when the panel closes. LiveManager then stops it from opening the sign-in if the close
        // came from the scene going away.
        panel->AddComponent<ClosePanelCall>()->SetAction(&UIOfflineRewardBtn::OpenSignInWhenDue);
      });
    } else {
      engine::Log::Warning("UIOfflineRewardBtn: no panel manager to open the offline reward");
    }
  }
  ShowButton();
}
