#pragma once
// The automatic attack's main-screen button and its panel, registered by the panels layer.
void RegisterAutoAttackPanels();
void ResetAutoAttackPanels();
