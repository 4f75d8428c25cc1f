#pragma once
// Raises StartOpenPanel when its panel starts and CloseOpenPanel when the panel is destroyed.
#include "engine/scene/Component.h"

class OpenPanelEventAddin : public engine::Component {
 public:
  void Start() override;
  void OnDestroy() override;
};
