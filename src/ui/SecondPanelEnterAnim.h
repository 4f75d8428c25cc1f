#pragma once
// A second-level panel's entry: its canvas group fades from 0.5 to 1 and it slides in from
// x = 100 to 0, both in 0.3 s.
#include "engine/scene/Component.h"

class SecondPanelEnterAnim : public engine::Component {
 public:
  void Start() override;
};
