/*
 * Connects the level panels to the rest of the program. Registration makes the component types
 * known to the engine and installs three hooks, through which the battle reaches the fight display
 * and the victory panel without including their headers. The reset takes the same three hooks out
 * again.
 */
#include "panels/level/LevelPanels.h"

#include "battle/BattleHooks.h"
#include "battle/EnemyAddin.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "panels/level/BossEnterBtn.h"
#include "panels/level/UIBossDetailPanel.h"
#include "panels/level/UIBossFightFailPanel.h"
#include "panels/level/UIBossFightWinPanel.h"
#include "panels/level/UIBossPanel.h"
#include "panels/level/UIDramaPanel.h"
#include "panels/level/UIPassLvResultPanel.h"

void RegisterLevelPanels() {
  engine::RegisterComponents<BossEnterBtn, UIBossDetailPanel, UIBossPanel, UIBossFightFailPanel, UIBossFightWinPanel,
                             UIPassLevelPanel, UIPassLvResultPanel, AllPassTipsBtn, UIAllPassTipsPanel, UIDramaPanel>();
  BattleHooks::BossPanelInit.Install([](engine::GameObject* display, int bossId, EnemyAddin* unit) {
    // A missing display or component is skipped. A unit that is not a BossAddin becomes null in
    // the cast, and Init then leaves out the hit-point hookup.
    if (auto* panel = display ? display->GetComponent<UIBossPanel>() : nullptr)
      panel->Init(bossId, dynamic_cast<BossAddin*>(unit));
  });
  BattleHooks::BossPanelStartTime.Install([](engine::GameObject* display) {
    if (auto* panel = display ? display->GetComponent<UIBossPanel>() : nullptr) panel->StartTime();
  });
  BattleHooks::WinPanelInit.Install([](engine::GameObject* panel, int bossId, int lv) {
    if (auto* win = panel ? panel->GetComponent<UIBossFightWinPanel>() : nullptr) win->Init(bossId, lv);
  });
}

void ResetLevelPanels() {
  BattleHooks::BossPanelInit.Reset();
  BattleHooks::BossPanelStartTime.Reset();
  BattleHooks::WinPanelInit.Reset();
}
