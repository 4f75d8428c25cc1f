#pragma once
// The duel panels' components and the battle's calls into the duel panel.
void RegisterDuelPanels();
void ResetDuelPanels();
