/*
 * Registers the component classes of the feature panels and connects hooks to the mission bar.
 * RegisterPanelsLayer is the entry point: it adds the layer with its register and reset functions,
 * then calls each feature's registration in turn. The hooks let the data modules and the interface
 * layer reach the bar without including its class, and ResetPanelsLayer takes them down again.
 */
#include "panels/PanelsLayer.h"

#include "data/DataHooks.h"
#include "engine/reflect/Layers.h"
#include "engine/reflect/TypeRegistry.h"
#include "panels/attribute/AttributePanels.h"
#include "panels/bag/BagPanels.h"
#include "panels/duel/DuelLayer.h"
#include "panels/exchange/ExchangePanels.h"
#include "panels/invite/InvitePanels.h"
#include "panels/level/LevelPanels.h"
#include "panels/main/MainPanel.h"
#include "panels/mission/UIMissionMgr.h"
#include "panels/mission/UIMissionPanel.h"
#include "panels/offline/OfflinePanels.h"
#include "panels/privilege/PrivilegePanels.h"
#include "panels/ranking/RankingPanels.h"
#include "panels/rebirth/RebirthPanels.h"
#include "panels/recharge/RechargePanels.h"
#include "panels/settings/SettingsPanels.h"
#include "panels/tower/TowerPanels.h"
#include "panels/trial/TrialPanels.h"
#include "panels/wuxue/WuXuePanels.h"
#include "ui/PanelHooks.h"

namespace {
// Resets the four hooks that RegisterMission installs, then calls the reset functions of the
// features that have one here. A hook added to RegisterMission needs its Reset in this list too.
void ResetPanelsLayer() {
  DataHooks::IsMissionBarPresent.Reset();
  DataHooks::ClearMission.Reset();
  DataHooks::CheckCurMissionCondition.Reset();
  PanelHooks::FillMission.Reset();
  ResetWuXuePanels();
  ResetPrivilegePanels();
  ResetDuelPanels();
  ResetLevelPanels();
  ResetTrialPanels();
  ResetExchangePanels();
  ResetBagPanels();
}

// One registration per feature folder; a new feature adds its function here.
void RegisterMain() { engine::RegisterComponents<MainPanel>(); }

// Each hook asks for the bar's instance when it is called, not when it is installed, so it can be
// installed before a bar exists and keeps working when the bar is replaced.
void RegisterMission() {
  engine::RegisterComponents<UIMissionMgr, UIMissionPanel, MissionGuidClick>();
  // The data modules and the developer tools reach the bar only while the main screen has one.
  DataHooks::IsMissionBarPresent.Install([] { return UIMissionMgr::Instance() != nullptr; });
  DataHooks::ClearMission.Install([] {
    // Without a bar the call does nothing.
    if (UIMissionMgr* bar = UIMissionMgr::Instance()) bar->ClearMission();
  });
  DataHooks::CheckCurMissionCondition.Install([] {
    UIMissionMgr* bar = UIMissionMgr::Instance();
    // Reports false when there is no bar, so callers cannot tell that case from an unmet condition
    // by this hook alone; IsMissionBarPresent does.
    return bar && bar->CheckCurMissionCondition();
  });
  PanelHooks::FillMission.Install([] {
    if (UIMissionMgr* bar = UIMissionMgr::Instance()) bar->FillMission();
  });
}
}  // namespace

void RegisterPanelsLayer() {
  // Hands over this very function together with the reset, so the layer's record holds both what
  // sets it up and what clears it.
  engine::Layers::Add({"panels", &RegisterPanelsLayer, &ResetPanelsLayer, nullptr});
  RegisterMain();
  RegisterMission();
  RegisterOfflinePanels();
  RegisterTowerPanels();
  RegisterRankingPanels();
  RegisterWuXuePanels();
  RegisterPrivilegePanels();
  RegisterRechargePanels();
  RegisterDuelPanels();
  RegisterLevelPanels();
  RegisterSettingsPanels();
  RegisterInvitePanels();
  RegisterTrialPanels();
  RegisterExchangePanels();
  RegisterAttributePanels();
  RegisterRebirthPanels();
  RegisterBagPanels();
}
