#include "panels/autoattack/AutoAttackPanels.h"

#include "engine/reflect/TypeRegistry.h"
#include "panels/autoattack/UIYuQiPanel.h"
#include "panels/autoattack/YuQiBtn.h"

void RegisterAutoAttackPanels() { engine::RegisterComponents<YuQiBtn, UIYuQiPanel>(); }

// The automatic-attack panels install no hooks and keep no process state.
void ResetAutoAttackPanels() {}
