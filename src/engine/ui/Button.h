#pragma once
#include "engine/reflect/Fields.h"
#include "engine/scene/PointerEvents.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A click (press and release on it, no drag between) runs its onClick bindings and listeners.
class Button : public Selectable, public IPointerClickHandler {
 public:
  BoundEvent onClick;
  void OnPointerClick(PointerEventData& e) override;
  // What a click does, without a pointer.
  void Press();
};

}  // namespace engine
