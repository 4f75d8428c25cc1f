#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/reflect/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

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
void Selectable::OnDisable() {
  pointerDown_ = pointerInside_ = false;
  if (selected_ && EventSystem::Exists() && EventSystem::Current().currentSelectedGameObject() == gameObject())
    EventSystem::Current().SetSelectedGameObject(nullptr);
  selected_ = false;
}

// --- Button ---

void Button::OnPointerClick(PointerEventData& e) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  e.Use();
  onClick.Invoke();
}

void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

// --- Toggle ---

void Toggle::Awake() { ShowGraphic(); }

void Toggle::OnEnable() {
  if (group) SetGroup(group.get());
  ShowGraphic();
}

void Toggle::OnDisable() {
  Selectable::OnDisable();
  if (ToggleGroup* g = registeredIn_.get()) g->Unregister(this);
  registeredIn_.reset();
}

void Toggle::SetGroup(ToggleGroup* g) {
  if (ToggleGroup* old = registeredIn_.get(); old && old != g) old->Unregister(this);
  group = g;
  registeredIn_ = isActiveAndEnabled() ? g : nullptr;
  if (ToggleGroup* now = registeredIn_.get()) {
    now->Register(this);
    if (isOn_) now->NotifyToggleOn(this, false);
  }
}

void Toggle::Set(bool on, bool notify) {
  if (isOn_ == on) return;
  bool was = isOn_;
  isOn_ = on;
  ToggleGroup* g = registeredIn_.get();
  if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
    if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
      isOn_ = true;
      g->NotifyToggleOn(this, notify);
    }
  }
  ShowGraphic();
  if (notify && isOn_ != was) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic.get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData& e) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  e.Use();
  SetIsOn(!isOn_);
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(), [](Toggle* t) { return t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : toggles_)
    if (t->isOn()) out.push_back(t);
  return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  bool keep = allowSwitchOff;
  allowSwitchOff = true;
  auto copy = toggles_;
  for (Toggle* t : copy) t->Set(false, notify);
  allowSwitchOff = keep;
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
  auto copy = toggles_;
  for (Toggle* t : copy)
    if (t != toggle && t->isOn()) {
      t->isOn_ = false;
      t->ShowGraphic();
      if (notify) t->onValueChanged.Invoke(false);
    }
}

void ToggleGroup::Register(Toggle* t) {
  if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.push_back(t);
}
void ToggleGroup::Unregister(Toggle* t) { toggles_.erase(std::remove(toggles_.begin(), toggles_.end(), t), toggles_.end()); }

// --- InputField ---

std::string InputField::Limit(const std::string& t) const {
  if (characterLimit <= 0) return t;
  std::u32string cps = DecodeUtf8(t);
  if (static_cast<int>(cps.size()) <= characterLimit) return t;
  std::string out;
  for (int i = 0; i < characterLimit; ++i) out += EncodeUtf8(cps[i]);
  return out;
}

void InputField::SetTextInternal(const std::string& t, bool notify) {
  std::string v = Limit(t);
  if (v == text_) return;
  text_ = std::move(v);
  Refresh();
  if (notify) onValueChanged.Invoke(text_);
}

void InputField::Refresh() {
  if (Text* t = textComponent.get()) t->SetText(text_);
  if (Graphic* p = placeholder.get()) p->SetEnabled(text_.empty());
}

void InputField::Start() { Refresh(); }
void InputField::LateUpdate() { Refresh(); }

void InputField::ActivateInputField() {
  if (!isActiveAndEnabled() || !IsInteractable() || readOnly || focused_) return;
  focused_ = true;
  if (EventSystem::Exists() && EventSystem::Current().currentSelectedGameObject() != gameObject())
    EventSystem::Current().SetSelectedGameObject(gameObject());
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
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
  cps.pop_back();
  std::string out;
  for (char32_t c : cps) out += EncodeUtf8(c);
  SetText(out);
}

void InputField::OnPointerClick(PointerEventData& e) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  e.Use();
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
  DeactivateInputField();
}

// --- registrations ---

REGISTER_COMPONENT(Selectable, Component) {
  type.Field("interactable", &Selectable::interactable);
  type.Field("targetGraphic", &Selectable::targetGraphic);
}

REGISTER_COMPONENT(Button, Selectable) {
  type.Field("onClick", &Button::onClick);
  type.Method("Press", &Button::Press);
}

struct ToggleRegistration {
  static bool Toggle::*IsOn() { return &Toggle::isOn_; }
};
REGISTER_COMPONENT(Toggle, Selectable) {
  type.Field("isOn", ToggleRegistration::IsOn());
  type.Field("graphic", &Toggle::graphic);
  type.Field("group", &Toggle::group);
  type.Field("onValueChanged", &Toggle::onValueChanged);
}

REGISTER_COMPONENT(ToggleGroup, Component) { type.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff); }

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
