/*
 * Edits one line of text and keeps the text and placeholder widgets in step with it. Changes made
 * through the methods go through SetTextInternal, which limits, compares, refreshes and then
 * notifies. Focus and the EventSystem's selection lead to each other, and focused_ stops that
 * circle.
 */
#include "engine/ui/InputField.h"

#include "engine/reflect/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace engine {

std::string InputField::Limit(const std::string& t) const {
  if (characterLimit <= 0) return t;
  // The limit counts code points, not bytes, so a character of several bytes is not cut in half.
  std::u32string cps = DecodeUtf8(t);
  if (static_cast<int>(cps.size()) <= characterLimit) return t;
  std::string out;
  for (int i = 0; i < characterLimit; ++i) out += EncodeUtf8(cps[i]);
  return out;
}

void InputField::SetTextInternal(const std::string& t, bool notify) {
  std::string v = Limit(t);
  // Compared after limiting: with a limit of 3, adding "d" to "abc" gives "abc" again and no
  // event.
  if (v == text_) return;
  text_ = std::move(v);
  // The widgets are updated first, so a listener finds them showing the new text.
  Refresh();
  if (notify) onValueChanged.Invoke(text_);
}

void InputField::Refresh() {
  if (Text* t = textComponent.get()) t->SetText(text_);
  if (Graphic* p = placeholder.get()) p->SetEnabled(text_.empty());
}

void InputField::Start() { Refresh(); }
// The registered "text" field points straight at text_, and a write through it skips
// SetTextInternal; this refresh makes it show.
void InputField::LateUpdate() { Refresh(); }

void InputField::ActivateInputField() {
  if (!isActiveAndEnabled() || !IsInteractable() || readOnly || focused_) return;
  // Set before selecting, because OnSelect calls this method again and must then return at the
  // check above.
  focused_ = true;
  if (EventSystem::Exists() && EventSystem::Current().currentSelectedGameObject() != gameObject())
    EventSystem::Current().SetSelectedGameObject(gameObject());
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the event, so a listener that ends editing again does not cause a second
  // onEndEdit.
  focused_ = false;
  onEndEdit.Invoke(text_);
}

void InputField::AppendText(const std::string& utf8) {
  if (!focused_ || readOnly) return;
  std::string clean;
  for (char c : utf8)
    if (c != '\n' && c != '\r') clean += c;  // one line
  SetText(text_ + clean);
}

void InputField::Backspace() {
  if (!focused_ || readOnly || text_.empty()) return;
  std::u32string cps = DecodeUtf8(text_);
  // Removes the last code point, however many bytes it takes in UTF-8.
  cps.pop_back();
  std::string out;
  for (char32_t c : cps) out += EncodeUtf8(c);
  SetText(out);
}

void InputField::OnPointerClick(PointerEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  ActivateInputField();
}

void InputField::OnSelect(PointerEventData* e) {
  Selectable::OnSelect(e);
  ActivateInputField();
}

void InputField::OnDeselect(PointerEventData* e) {
  Selectable::OnDeselect(e);
  DeactivateInputField();
}

void InputField::OnDisable() {
  // Disabling the field in the middle of editing ends it and notifies onEndEdit.
  DeactivateInputField();
  Selectable::OnDisable();
}

void InputField::EnterText(const std::string& text) {
  if (!isActiveAndEnabled() || !IsInteractable() || readOnly) return;
  ActivateInputField();
  if (!focused_) return;
  std::string clean;
  for (char c : text)
    if (c != '\n' && c != '\r') clean += c;
  SetText(clean);
  if (EventSystem::Exists() && EventSystem::Current().currentSelectedGameObject() == gameObject())
    EventSystem::Current().SetSelectedGameObject(nullptr);
  // Does nothing if the deselection already ended editing through OnDeselect; needed when there is
  // no EventSystem or something else is selected.
  DeactivateInputField();
}

// text_ is private, so this friend hands its member pointer to the registration.
struct InputFieldRegistration {
  static std::string InputField::*Text() { return &InputField::text_; }
};
REGISTER_COMPONENT(InputField, Selectable) {
  type.Field("text", InputFieldRegistration::Text());
  type.Field("textComponent", &InputField::textComponent);
  type.Field("placeholder", &InputField::placeholder);
  type.Field("characterLimit", &InputField::characterLimit);
  type.Field("readOnly", &InputField::readOnly);
  type.Field("onValueChanged", &InputField::onValueChanged);
  type.Field("onEndEdit", &InputField::onEndEdit);
  type.Method("ActivateInputField", &InputField::ActivateInputField);
  type.Method("DeactivateInputField", &InputField::DeactivateInputField);
}

}  // namespace engine
