#pragma once
// Explicit layer registration. Each layer of the game has one registration function
// (engine::RegisterEngineTypes, RegisterCoreLayer, RegisterConfigLayer, ...) that registers
// its component classes, asset loaders and start-up code and installs its hooks; programs
// call them in layer order before the first run. Nothing is registered by a static
// initialiser: the linker drops a library nothing refers to, and its initialisers with it.
//
// Every step of a registration is idempotent, so calling a registration function twice is
// harmless. The first step records the layer here, which lets the engine run the layers'
// start-up code in order and lets tests put every linked layer back to its registered state.
#include <string>
#include <vector>

namespace engine {

class Runtime;

struct LayerInfo {
  const char* name = "";
  // The layer's registration function itself.
  void (*registerLayer)() = nullptr;
  // Puts the layer's process state back before it registers again: its hooks to their
  // defaults, its singletons gone. Optional.
  void (*reset)() = nullptr;
  // Runs at the start of every run, before the boot scene loads, in layer order. A start-up
  // that throws refuses the start (Runtime::Boot logs the reason). Optional.
  void (*startup)(Runtime&) = nullptr;
};

class Layers {
 public:
  // Recorded once per name, in the order of the first call; a later call changes nothing.
  static void Add(const LayerInfo& layer);
  static bool Has(const std::string& name);
  // In layer order.
  static const std::vector<LayerInfo>& All();
  // Every layer's reset, the highest first; then every layer registers again, the lowest
  // first. Between tests: hooks, singletons and registries as a fresh program has them.
  static void Reinstall();
};

// Registers every layer the program links, lowest first. The build generates it for each
// program from the layer list (wuxia_program_layers in CMakeLists.txt), so a new layer
// reaches main and the test programs without an edit there.
void RegisterLinkedLayers();

}  // namespace engine
