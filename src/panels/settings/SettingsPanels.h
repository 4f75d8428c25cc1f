#pragma once
// The settings, notice and clear-data panels' component classes.
void RegisterSettingsPanels();
