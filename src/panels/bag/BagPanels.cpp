#include "panels/bag/BagPanels.h"

#include "engine/reflect/TypeRegistry.h"
#include "panels/bag/UIBagUpgradeItem.h"

void RegisterBagPanels() { engine::RegisterComponents<UIBagUpgradeItem>(); }

// The bag keeps no process state: its cells live in the scene's object pool.
void ResetBagPanels() {}
