#include "engine/ui/Button.h"

#include "engine/reflect/Fields.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Controls leave the event unused: other handlers on the same object (a keyboard adapter, a
// guide marker) still see the click.
void Button::OnPointerClick(PointerEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

REGISTER_COMPONENT(Button, Selectable) {
  type.Field("onClick", &Button::onClick);
  type.Method("Press", &Button::Press);
}

}  // namespace engine
