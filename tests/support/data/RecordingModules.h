#pragma once
// The game's module classes with every hook of the registry's sequences noted in a journal
// ("Currency.CtorLastCheck", "Xianzhi.InitData", "Level.Restart", ...). Each still does what
// its module does. The login-time day check answers what the test scripts.
#include <optional>
#include <string>
#include <vector>

#include "data/PlayerData.h"

namespace testing_support {

// Where the recording modules note their calls; null notes nothing.
std::vector<std::string>*& ModuleJournal();
// The day check's next answers (true: a new day); when empty the module decides itself.
std::vector<bool>& ScriptedNewDays();

// The registry's module list made of recording modules, in the game's order.
std::vector<PlayerData::ModuleFactory> RecordingModules();

}  // namespace testing_support
