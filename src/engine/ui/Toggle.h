#pragma once
// An on/off control. Every change of isOn notifies onValueChanged with the new state, whether
// it came from a click or from code (SetIsOnWithoutNotify changes it silently). In a group,
// turning one toggle on turns the others off; unless the group allows it, the last one on
// cannot be turned off by a click.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ValueEvent.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Ref<Graphic> graphic;  // shown while on
  Ref<ToggleGroup> group;
  ValueEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }
  void SetGroup(ToggleGroup* g);

  void OnPointerClick(PointerEventData& e) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend struct ToggleRegistration;
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void ShowGraphic();
  bool isOn_ = false;
  Ref<ToggleGroup> registeredIn_;
};

class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;

  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  void SetAllTogglesOff(bool notify = true);
  void NotifyToggleOn(Toggle* toggle, bool notify = true);
  const std::vector<Toggle*>& toggles() const { return toggles_; }

 private:
  friend class Toggle;
  void Register(Toggle* t);
  void Unregister(Toggle* t);
  std::vector<Toggle*> toggles_;
};

}  // namespace engine
