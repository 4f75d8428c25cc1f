#pragma once
// Per-object overrides of material properties: a renderer keeps one block beside its shared
// material, so objects that share a material can differ in a property without copying it.
#include "engine/ui/ShaderProperties.h"

namespace engine {

class MaterialPropertyBlock : public ShaderProperties {};

}  // namespace engine
