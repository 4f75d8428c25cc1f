#pragma once
// The main screen's ranking entry: shown once a level has been cleared; opens the ranking
// view the platform layer asks for.
#include "engine/scene/GameObject.h"

class UIRankBtn : public engine::Component {
 public:
  void Start() override { CheckBtn(); }
  void CheckBtn();
  void ClickOpenPanel();
};
