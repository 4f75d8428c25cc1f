#pragma once
// The shop page and its panels.
void RegisterShopPanels();
