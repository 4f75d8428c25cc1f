#pragma once
// The core layer's registration: its component classes, its start-up code and the hooks it
// installs into the engine. Called after engine::RegisterEngineTypes.
void RegisterCoreLayer();
