#pragma once
// The settings of a grid of copies laid out while a template is made; nothing at run time.
#include <string>

#include "engine/scene/Component.h"

class CloneObj : public engine::Component {
 public:
  engine::GameObject* parent = nullptr;
  engine::GameObject* clone = nullptr;
  int x_max = 0, y_max = 0;
  float jx = 1;
  std::string GameObjName = "obj_";
};
