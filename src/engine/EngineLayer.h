#pragma once
// The engine layer's registration: its component classes, asset loaders and animated
// properties. The lowest layer; every program calls it first (engine::RegisterLinkedLayers).
namespace engine {

void RegisterEngineTypes();

}  // namespace engine
