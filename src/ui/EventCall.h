#pragma once
// Lets a template react to a bus event: every delivery of `eventType` fires `eventCall` (the
// event's texts are not passed on). Red dots refresh on FlushRed this way.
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
  CV_EventType listened_ = CV_EventType::FlushCurrency;
};

// Raises `eventType` with three empty texts when asked.
class FireEvent : public engine::Component {
 public:
  CV_EventType eventType = CV_EventType::FlushCurrency;

  void ResetEvent();
};
