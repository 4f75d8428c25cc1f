#pragma once

namespace engine {

// The script command "ads": prints the time scale and the state of the advertising stand-in's
// adverts ("ads timeScale 1 ready"); "ads play" plays the stand-in's video without the game
// (DesktopAdSdk::PlayForAutomation).
void RegisterAdCommands();

}  // namespace engine
