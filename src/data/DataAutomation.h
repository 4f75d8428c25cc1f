#pragma once
// The data layer's script commands (automation and test tooling), one command word "player":
//   player saves [KEY...]      writes the save cache's pending documents, then prints
//                              "save KEY TEXT" for every module key in registration order (or
//                              the keys given), then "EnterCnt" and the kept-aside copies
//                              KEY_unreadable_N of those keys; "none KEY" for a key with nothing
//                              stored
//   player clock TEXT|+SECONDS the game clock starts at TEXT ("M/d/yyyy h:mm:ss tt") and runs
//                              on unscaled time; +SECONDS moves it on
//   player reboot              loads the boot scene "EnterScene"
//   player NAME ARGS           an operation of the table, printing "NAME ANSWER" when it answers
// Commands that read the modules fail until the boot has built the module registry. The
// setting "automation.clock" starts the clock as `player clock` does.
#include <functional>
#include <string>
#include <vector>

#include "core/DateTime.h"

namespace data_automation {

// An operation answers a text (empty: nothing to print); bad arguments throw.
using Operation = std::function<std::string(const std::vector<std::string>& args)>;
void AddOperation(const std::string& name, Operation op);

// Argument readers of the operation tables; a bad argument throws std::invalid_argument,
// which fails the script line that gave it.
using Args = std::vector<std::string>;
void Count(const Args& args, size_t n);
// The same, naming the arguments the operation takes ("takes ID COUNT").
void Count(const Args& args, size_t n, const char* usage);
// "1"/"true" or "0"/"false".
bool Flag(const std::string& text);
int Int(const std::string& text);
std::string Bool(bool b);

// The game clock from `start` on, running on unscaled time.
void StartClock(const DateTime& start);
void AdvanceClock(double seconds);
// Back to the platform's clock (the data layer's reset).
void ResetClock();

// Adds the "player" command and the registry's own operations.
void Register();

}  // namespace data_automation
