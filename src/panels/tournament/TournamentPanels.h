#pragma once
// The weekly tournament: its main-screen entry, the ranking panel with its rows and the
// reward panel.
void RegisterTournamentPanels();
