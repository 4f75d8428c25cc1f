#pragma once
// A light of the scene; only its shadow kind matters to the game (quality presets set it).
#include "engine/scene/Component.h"

namespace engine {

enum class LightShadows { None = 0, Hard = 1, Soft = 2 };

class Light : public Component {
 public:
  LightShadows shadows = LightShadows::None;
};

}  // namespace engine
