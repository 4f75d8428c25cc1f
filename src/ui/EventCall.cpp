#include "ui/EventCall.h"

#include "core/EventManager.h"

REGISTER_COMPONENT(EventCall, engine::Component) {
  type.Field("eventType", &EventCall::eventType);
  type.Field("eventCall", &EventCall::eventCall);
}

REGISTER_COMPONENT(FireEvent, engine::Component) {
  type.Field("eventType", &FireEvent::eventType);
  type.Method("ResetEvent", &FireEvent::ResetEvent);
}

namespace {
EventAction ActionOf(EventCall* self) {
  return EventAction::Bind(self, [self](const std::string&, const std::string&, const std::string&) {
    self->eventCall.Invoke();
  });
}
}  // namespace

void EventCall::Start() {
  // The event listened to is kept, so a later change of the field cannot leave a listener behind.
  listened_ = eventType;
  EventManager::Instance().AddEventListener(listened_, ActionOf(this));
  listening_ = true;
}

void EventCall::OnDestroy() {
  if (listening_) EventManager::Instance().RemoveEventListener(listened_, ActionOf(this));
  listening_ = false;
}

void FireEvent::ResetEvent() { EventManager::Instance().EventTrigger(eventType, "", "", ""); }
