/*
 * Registers the trial components and installs the hook through which the battle hands the fight
 * panel its boss id and unit. ResetTrialPanels resets that hook and the two in TrialPageCalls.
 */
#include "panels/trial/TrialPanels.h"

#include "battle/BattleHooks.h"
#include "battle/ShiLianBossAddin.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "panels/trial/UIZJShiLianFightPanel.h"
#include "panels/trial/UIZJShiLianPanel.h"
#include "panels/trial/UIZJShiLian_InfoPanel.h"
#include "panels/trial/ZJShiLianBtn.h"

void RegisterTrialPanels() {
  engine::RegisterComponents<UIZJShiLianPanel, UIZJShiLianBossHeadItem, UIZJShiLian_InfoPanel, ZJShiLianBtn,
                             UIZJShiLianFightPanel, UIZJShiLianFightResultPanel>();
  BattleHooks::TrialPanelInit.Install([](engine::GameObject* display, int bossId, EnemyAddin* unit) {
    if (auto* panel = display ? display->GetComponent<UIZJShiLianFightPanel>() : nullptr)
      panel->Init(bossId, dynamic_cast<ShiLianBossAddin*>(unit));
  });
}

void ResetTrialPanels() {
  BattleHooks::TrialPanelInit.Reset();
  TrialPageCalls::Reset();
}
