#pragma once
// The rebirth hall, its pages and artifact panels, the rebirth confirmation and the summary,
// registered by the panels layer.
void RegisterRebirthPanels();
