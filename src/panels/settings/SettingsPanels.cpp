/*
 * Registers the component classes of the settings, notice and clear-data panels in a single call.
 */
#include "panels/settings/SettingsPanels.h"

#include "engine/reflect/TypeRegistry.h"
#include "panels/settings/UIAdvertPanel.h"
#include "panels/settings/UIClearDataPanel.h"
#include "panels/settings/UISetupPanel.h"

void RegisterSettingsPanels() { engine::RegisterComponents<UISetupPanel, UIAdvertPanel, UIClearDataPanel>(); }
