/*
 * Registers the duel components and routes the battle's ready and refresh hooks to the
 * UIDuiJueFightPanel on the owner object they are given; an owner that is null or lacks that panel
 * is ignored. ResetDuelPanels resets both hooks and leaves the components registered.
 */
#include "panels/duel/DuelLayer.h"

#include "battle/BattleHooks.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "panels/duel/UIDuiJueFightPanel.h"
#include "panels/duel/UIDuiJueFightResultPanel.h"
#include "panels/duel/UIDuiJuePanel.h"

void RegisterDuelPanels() {
  engine::RegisterComponents<UIDuiJueFightPanel, UIDuiJueFightResultPanel, UIDuiJuePanel, UIDuiJue_InfoPanel, DuiJueBtn>();
  BattleHooks::DuelOwnerOnReady.Install([](engine::GameObject* owner) {
    if (auto* panel = owner ? owner->GetComponent<UIDuiJueFightPanel>() : nullptr) panel->OnReady();
  });
  BattleHooks::DuelOwnerRefreshUI.Install([](engine::GameObject* owner) {
    if (auto* panel = owner ? owner->GetComponent<UIDuiJueFightPanel>() : nullptr) panel->RefreshUI();
  });
}

void ResetDuelPanels() {
  BattleHooks::DuelOwnerOnReady.Reset();
  BattleHooks::DuelOwnerRefreshUI.Reset();
}
