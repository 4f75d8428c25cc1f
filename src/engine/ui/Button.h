#pragma once
#include "engine/reflect/Fields.h"
#include "engine/scene/PointerEvents.h"
#include "engine/scene/Component.h"

namespace engine {

class Button : public Component, public IPointerClickHandler {
 public:
  BoundEvent onClick;
  bool interactable = true;
  void OnPointerClick(PointerEventData& e) override;
};

}  // namespace engine
