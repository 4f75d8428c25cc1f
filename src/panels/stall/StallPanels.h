#pragma once
// The market page's stall rows and the stall level-up panel, registered by the panels layer.
void RegisterStallPanels();
void ResetStallPanels();
