/*
 * Registers the privilege components and installs the hook that lets the data side fill a level-up
 * panel without knowing its class; ResetPrivilegePanels takes the hook out again.
 */
#include "panels/privilege/PrivilegePanels.h"

#include "data/DataHooks.h"
#include "engine/reflect/TypeRegistry.h"
#include "panels/privilege/TeQuanBtn.h"
#include "panels/privilege/UITeQuanExpBox.h"
#include "panels/privilege/UITeQuanPanel.h"
#include "panels/privilege/UITeQuanUpgradePanel.h"

void RegisterPrivilegePanels() {
  engine::RegisterComponents<TeQuanBtn, UITeQuanExpBox, UITeQuanPanel, UITeQuanUpgradePanel>();
  DataHooks::TeQuanUpgradePanelInit.Install([](engine::GameObject* panel, int oldLv) {
    // A null panel, or one without the component, is passed over silently.
    if (!panel) return;
    if (auto* upgrade = panel->GetComponent<UITeQuanUpgradePanel>()) upgrade->Init(oldLv);
  });
}

void ResetPrivilegePanels() { DataHooks::TeQuanUpgradePanelInit.Reset(); }
