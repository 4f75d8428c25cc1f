/*
 * Registers the fields and methods of Graphic, Text and Button by name, and holds the button's
 * click handling.
 */
#include "engine/reflect/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace engine {

struct TextRegistration {
  // Reaches the private text_ as a friend of Text, so the field refers to the member directly and
  // not to SetText.
  static std::string Text::*Member() { return &Text::text_; }
};

void Button::OnPointerClick(PointerEventData& e) {
  if (!interactable || !isActiveAndEnabled()) return;
  // Marks the event used before the listeners run; a disabled or non-interactable button returns
  // earlier and leaves it unused.
  e.Use();
  onClick.Invoke();
}

REGISTER_COMPONENT(Graphic, Component) {
  type.Field("color", &Graphic::color);
  type.Field("raycastTarget", &Graphic::raycastTarget);
}

REGISTER_COMPONENT(Text, Graphic) {
  type.Field("text", TextRegistration::Member());
  type.Field("fontSize", &Text::fontSize);
  type.Method("SetText", &Text::SetText);
}

REGISTER_COMPONENT(Button, Component) {
  type.Field("onClick", &Button::onClick);
  type.Field("interactable", &Button::interactable);
}

}  // namespace engine
