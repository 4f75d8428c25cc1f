#pragma once
// The bag page's component classes, registered by the panels layer.
void RegisterBagPanels();
void ResetBagPanels();
