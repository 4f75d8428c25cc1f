/*
 * Passes clip events on to two notifications that templates can bind by name. EventCall fires
 * without a condition, while the two name methods drop every text other than finishName, so
 * several events of a clip can share one method. The second component acts once, on Start.
 */
#include "ui/AnimationEventAndCall.h"

#include "engine/reflect/Fields.h"
#include "engine/anim/Animation.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/GameObject.h"

REGISTER_COMPONENT(AnimationEventAndCall, engine::Component) {
  type.Field("finishCall", &AnimationEventAndCall::finishCall);
  type.Field("finishNameCall", &AnimationEventAndCall::finishNameCall);
  type.Field("finishName", &AnimationEventAndCall::finishName);
  type.Method("EventCall", &AnimationEventAndCall::EventCall);
  type.Method("EventNameCall", &AnimationEventAndCall::EventNameCall);
  type.Method("EventNameInCall", &AnimationEventAndCall::EventNameInCall);
  type.Method("StopAllAnima", &AnimationEventAndCall::StopAllAnima);
}

REGISTER_COMPONENT(AnimationTimeScale, engine::Component) {}

void AnimationEventAndCall::EventCall() { finishCall.Invoke(); }

void AnimationEventAndCall::EventNameCall(const std::string& eventName) {
  // The comparison is exact, upper and lower case included.
  if (eventName == finishName) finishCall.Invoke();
}

void AnimationEventAndCall::EventNameInCall(const std::string& eventName) {
  if (eventName == finishName) finishNameCall.Invoke();
}

void AnimationEventAndCall::StopAllAnima() {
  // An object without an animation is still hidden.
  if (auto* anim = GetComponent<engine::Animation>()) anim->Stop();
  gameObject()->SetActive(false);
}

// The clip asset is shared: every object that plays it samples it at one frame per second from
// then on, as with any change to a clip.
void AnimationTimeScale::Start() {
  auto* anim = GetComponent<engine::Animation>();
  // Without an animation or a default clip there is nothing to change.
  if (anim && anim->clip) anim->clip->frameRate = 1;
}
