#pragma once
// A toggle of the performance setting: on when it starts exactly when the saved setting is
// `initState` (which notifies as a tap would); turning on fires `FinishCall`.
#include "engine/reflect/Fields.h"
#include "engine/scene/Component.h"

namespace engine {
class Toggle;
}

class ToggleCall : public engine::Component {
 public:
  engine::BoundEvent FinishCall;
  engine::Toggle* toggle = nullptr;
  int initState = 0;

  void Start() override;
  void ValueChangeCall(bool isOpen);
};
