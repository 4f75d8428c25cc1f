/*
 * Turns pointer and selection events into the press, hover and selection flags that a renderer
 * reads. Only a new press asks whether the control may react. Hover and selection are recorded
 * regardless, and a release clears the press even if interaction was switched off meanwhile.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/reflect/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

bool Selectable::IsInteractable() const { return interactable && GroupStateOf(gameObject()).interactable; }

void Selectable::OnPointerDown(PointerEventData&) {
  if (IsInteractable()) pointerDown_ = true;
}
void Selectable::OnPointerUp(PointerEventData&) { pointerDown_ = false; }
void Selectable::OnPointerEnter(PointerEventData&) { pointerInside_ = true; }
void Selectable::OnPointerExit(PointerEventData&) { pointerInside_ = false; }
void Selectable::OnSelect(PointerEventData*) { selected_ = true; }
void Selectable::OnDeselect(PointerEventData*) { selected_ = false; }
// The event system's selection is cleared only while it still points at this object, so disabling
// one control can't drop another's.
void Selectable::OnDisable() {
  pointerDown_ = pointerInside_ = false;
  if (selected_ && EventSystem::Exists() && EventSystem::Current().currentSelectedGameObject() == gameObject())
    EventSystem::Current().SetSelectedGameObject(nullptr);
  selected_ = false;
}

REGISTER_COMPONENT(Selectable, Component) {
  type.Field("interactable", &Selectable::interactable);
  type.Field("targetGraphic", &Selectable::targetGraphic);
}

}  // namespace engine
