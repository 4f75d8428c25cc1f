#pragma once
// The main screen's tournament entry: shown once a level has been cleared. Its template opens
// the tournament ranking.
#include "engine/scene/GameObject.h"

class WuLinDaHuiBtn : public engine::Component {
 public:
  void Start() override { CheckBtn(); }
  void CheckBtn();
};
