#pragma once
// The exchange shops: the duel exchange page, the scripture pavilion page and their rows, and
// the duel-shop item card.
void RegisterExchangePanels();
void ResetExchangePanels();
