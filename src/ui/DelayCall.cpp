#include "ui/DelayCall.h"

#include "engine/time/Time.h"

REGISTER_COMPONENT(DelayCall, engine::Component) {
  type.Field("delayTime", &DelayCall::delayTime);
  type.Field("eventCall", &DelayCall::eventCall);
  type.Method("ResetTime", &DelayCall::ResetTime);
}

void DelayCall::Update() {
  if (curTime > 0) curTime -= engine::Time::deltaTime();
  if (curTime > 0) return;
  // Disabled first: a notification that re-enables or resets the component starts a new wait.
  SetEnabled(false);
  eventCall.Invoke();
}

void DelayCall::ResetTime() {
  curTime = delayTime;
  if (!enabled()) {
    SetEnabled(true);
    curTime = delayTime;
  }
}
