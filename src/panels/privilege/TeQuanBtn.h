#pragma once
// The main screen's privilege entry: shown only while the platform takes payments. What it
// opens is its template's menu button.
#include "engine/scene/GameObject.h"

class TeQuanBtn : public engine::Component {
 public:
  void Start() override;
};
