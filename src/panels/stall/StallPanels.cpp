#include "panels/stall/StallPanels.h"

#include "engine/reflect/TypeRegistry.h"
#include "panels/stall/UIFangshiItem.h"
#include "panels/stall/UIZiChanUpgradePanel.h"

void RegisterStallPanels() { engine::RegisterComponents<UIFangshiItem, UIZiChanUpgradePanel>(); }

// The stall panels install no hooks and keep no process state.
void ResetStallPanels() {}
