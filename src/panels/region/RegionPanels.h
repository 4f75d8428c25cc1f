#pragma once
// The regional ranking: its main-screen entry, the region choice with its confirmation, the
// regional list with its rows, last week's list and the regional reward panel.
void RegisterRegionPanels();
