#pragma once
// The main menu's bag entry: asks the bag module to rebuild its list of complete recipes.
#include "engine/scene/GameObject.h"

class BagBtn : public engine::Component {
 public:
  void OnAddItem();
};
