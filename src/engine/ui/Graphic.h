#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

// Base of everything the UI draws: a colour and whether pointer rays stop on it.
class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;
};

}  // namespace engine
