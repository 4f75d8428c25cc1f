#pragma once
// The storage tower's component classes, registered by the panels layer.
void RegisterTowerPanels();
