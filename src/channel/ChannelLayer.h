#pragma once
// Registration of the channel layer, the last layer of the game.
void RegisterChannelLayer();
