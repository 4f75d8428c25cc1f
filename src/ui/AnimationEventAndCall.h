#pragma once
// Turns the events of frame-animation clips into template notifications, and can end the
// object's animation.
#include <string>

#include "engine/reflect/Fields.h"
#include "engine/scene/Component.h"

class AnimationEventAndCall : public engine::Component {
 public:
  engine::BoundEvent finishCall;
  engine::BoundEvent finishNameCall;
  std::string finishName;

  void EventCall();
  // `finishCall` when the event's text is `finishName`.
  void EventNameCall(const std::string& eventName);
  // `finishNameCall` when the event's text is `finishName`.
  void EventNameInCall(const std::string& eventName);
  // Stops the object's frame animation and hides the object.
  void StopAllAnima();
};

// Samples the default clip of its frame animation at one frame per second.
class AnimationTimeScale : public engine::Component {
 public:
  void Start() override;
};
