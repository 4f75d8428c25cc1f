/*
 * Hands the tower's six component classes to the engine's type registry in one call; a component
 * added to the tower has to join this list as well.
 */
#include "panels/tower/TowerPanels.h"

#include "engine/reflect/TypeRegistry.h"
#include "panels/tower/LingLongTaBtn.h"
#include "panels/tower/UILingLongSaveItem.h"
#include "panels/tower/UILingLongSaveItemPanel.h"
#include "panels/tower/UILingLongTaItem.h"
#include "panels/tower/UILingLongTaPanel.h"
#include "panels/tower/UILingLongTaUnlockPanel.h"

void RegisterTowerPanels() {
  engine::RegisterComponents<LingLongTaBtn, UILingLongTaPanel, UILingLongTaItem, UILingLongTaUnlockPanel,
                             UILingLongSaveItemPanel, UILingLongSaveItem>();
}
