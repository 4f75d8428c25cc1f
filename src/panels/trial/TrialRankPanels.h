#pragma once
// The trial bosses' damage ranking with its rows and the ranking reward with its bands.
void RegisterTrialRankPanels();
void ResetTrialRankPanels();
