/*
 * Keeps a toggle's on/off state, its graphic and its group's other members in step. Changes
 * through SetIsOn or a click go through Set, which consults the group the toggle is registered in.
 * The group then switches the other members off directly, without going back through Set.
 * Registration follows the enabled state: OnEnable joins the group and OnDisable leaves it.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/reflect/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Toggle::Awake() { ShowGraphic(); }

void Toggle::OnEnable() {
  if (group) SetGroup(group.get());
  ShowGraphic();
}

// Leaves `group` untouched, so that OnEnable can register in the same group again; only
// registeredIn_ is cleared.
void Toggle::OnDisable() {
  Selectable::OnDisable();
  if (ToggleGroup* g = registeredIn_.get()) g->Unregister(this);
  registeredIn_.reset();
}

void Toggle::SetGroup(ToggleGroup* g) {
  if (ToggleGroup* old = registeredIn_.get(); old && old != g) old->Unregister(this);
  group = g;
  // `group` is the chosen group, while registeredIn_ is the one whose list really holds this
  // toggle, so it stays null while the toggle is inactive.
  registeredIn_ = isActiveAndEnabled() ? g : nullptr;
  if (ToggleGroup* now = registeredIn_.get()) {
    now->Register(this);
    // A toggle that joins while on wins over the members already on; they go off without events.
    if (isOn_) now->NotifyToggleOn(this, false);
  }
}

void Toggle::Set(bool on, bool notify) {
  if (isOn_ == on) return;
  bool was = isOn_;
  isOn_ = on;
  ToggleGroup* g = registeredIn_.get();
  if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
    // isOn_ is already false here when switching off, so AnyTogglesOn counts only the others. If
    // none is on and the group forbids that, isOn_ returns to true, equals `was`, and no event
    // fires.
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

void Toggle::OnPointerClick(PointerEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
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
  // Without this, Set would turn the last toggle straight back on.
  allowSwitchOff = true;
  auto copy = toggles_;
  for (Toggle* t : copy) t->Set(false, notify);
  allowSwitchOff = keep;
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
  // Works on a copy because listeners run inside the loop and may enable or disable toggles, which
  // edits toggles_.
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

struct ToggleRegistration {
  // Exposes the private member itself, so a write through this field bypasses Set: no event and no
  // group check. Awake and OnEnable then bring the graphic in line.
  static bool Toggle::*IsOn() { return &Toggle::isOn_; }
};
REGISTER_COMPONENT(Toggle, Selectable) {
  type.Field("isOn", ToggleRegistration::IsOn());
  type.Field("graphic", &Toggle::graphic);
  type.Field("group", &Toggle::group);
  type.Field("onValueChanged", &Toggle::onValueChanged);
}

REGISTER_COMPONENT(ToggleGroup, Component) { type.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff); }

}  // namespace engine
