#pragma once
#include "engine/host/Runtime.h"

namespace engine {

// Runs the game loop until the end of the run; returns the process exit code.
int RunHeadless(Runtime& runtime);
// Opens the window and runs the game loop in it.
int RunWindow(Runtime& runtime);
// The entry point main() calls: parses the command line and runs one of the hosts.
int HostMain(int argc, char** argv);

// True once SIGINT or SIGTERM arrived (the loop then ends in order).
bool StopSignalled();
void InstallStopSignals();

}  // namespace engine
