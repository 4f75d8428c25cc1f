#pragma once
// The press effect of a button: down shrinks it by 0.1 in x and y within 0.1 s, up brings it
// back as large as it started.
#include "engine/anim/Tween.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/PointerEvents.h"

class UIButtonAnim : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  engine::Vec3 startScale;
  engine::Vec3 normalScale{1, 1, 1};

  void Start() override;
  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;

 private:
  engine::TweenRef tween_;
};
