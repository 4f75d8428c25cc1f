#pragma once
// The ranking entry, the world ranking with its rows, cards, authorisation and uploader, the
// platform ranking list and the world reward panel.
void RegisterRankingPanels();
