#pragma once
// Lets scene data react to a bus event: every delivery of `eventType` fires `eventCall`
// (the event's texts are not passed on).
// Stand-in of the shared widget until the interface layer supplies its own.
#include "core/CV_EventType.h"
#include "engine/reflect/Fields.h"
#include "engine/scene/Component.h"

class EventCall : public engine::Component {
 public:
  CV_EventType eventType = CV_EventType::FlushCurrency;
  engine::BoundEvent eventCall;

  void Start() override;
  void OnDestroy() override;

 private:
  bool listening_ = false;
};
