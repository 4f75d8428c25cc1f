#include "engine/host/Host.h"
#include "engine/reflect/Layers.h"

int main(int argc, char** argv) {
  // Every layer the game links, in layer order (generated from the layer list by the build).
  engine::RegisterLinkedLayers();
  return engine::HostMain(argc, argv);
}
