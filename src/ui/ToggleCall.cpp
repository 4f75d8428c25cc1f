/*
 * Passes a toggle's switch to on to a bound event and sets the toggle from the saved setting at
 * start. Switching off is ignored.
 */
#include "ui/ToggleCall.h"

#include "data/PlayerData.h"
#include "data/Setup.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Toggle.h"

REGISTER_COMPONENT(ToggleCall, engine::Component) {
  type.Field("FinishCall", &ToggleCall::FinishCall);
  type.Field("initState", &ToggleCall::initState);
}

void ToggleCall::Start() {
  toggle = GetComponent<engine::Toggle>();
  if (!toggle) return;
  // Held weakly: the component may go while its toggle stays.
  engine::Ref<engine::Component> self(this);
  toggle->onValueChanged.AddListener([self](bool isOpen) {
    if (auto* me = static_cast<ToggleCall*>(self.get())) me->ValueChangeCall(isOpen);
  });
  // Comes after the listener is added, so that switching the toggle on here also reaches
  // ValueChangeCall.
  if (PlayerData::GetDataForId<Setup>(DataEnum::Setup).GetXingneng() == initState) toggle->SetIsOn(true);
}

void ToggleCall::ValueChangeCall(bool isOpen) {
  if (isOpen) FinishCall.Invoke();
}
