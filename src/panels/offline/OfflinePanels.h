#pragma once
// Registration of the returning player's panels: the offline reward, the seven-day sign-in and
// the lucky silver with its advert multiplier.
void RegisterOfflinePanels();
