#pragma once
// Its own text shows the player's platform id when it starts ("" offline).
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Text;
}

class MyIDShow : public engine::Component {
 public:
  engine::Text* txtId = nullptr;
  engine::Color color;
  bool isHaveOpenPanel = false;
  float timer = 1;

  void Start() override;
};
