#include "panels/bag/BagPanels.h"

#include "engine/reflect/TypeRegistry.h"
#include "panels/bag/BagBtn.h"
#include "panels/bag/UIBagItem.h"
#include "panels/bag/UIBagPanel.h"
#include "panels/bag/UIBagSellPanel.h"
#include "panels/bag/UIBagUpgradeItem.h"
#include "panels/bag/UIBagUpgradePanel.h"

void RegisterBagPanels() {
  engine::RegisterComponents<UIBagUpgradeItem, UIBagItem, UIBagPanel, UIBagSellPanel, UIBagUpgradePanel, BagBtn>();
}

// The bag keeps no process state: its cells live in the scene's object pool.
void ResetBagPanels() {}
