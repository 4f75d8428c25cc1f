/*
 * Subscribes to one bus event in Start, fires the bound scene event on each delivery, and
 * unsubscribes in OnDestroy.
 */
#include "core/widgets/EventCall.h"

#include "core/EventManager.h"

REGISTER_COMPONENT(EventCall, engine::Component) {
  type.Field("eventType", &EventCall::eventType);
  type.Field("eventCall", &EventCall::eventCall);
}

namespace {
EventAction ActionOf(EventCall* self) {
  return EventAction::Bind(self, [self](const std::string&, const std::string&, const std::string&) {
    self->eventCall.Invoke();
  });
}
}  // namespace

void EventCall::Start() {
  EventManager::Instance().AddEventListener(eventType, ActionOf(this));
  listening_ = true;
}

void EventCall::OnDestroy() {
  // An object destroyed before Start has nothing to remove. The removal names eventType again, so
  // the field must keep its value after Start.
  if (listening_) EventManager::Instance().RemoveEventListener(eventType, ActionOf(this));
}
