/*
 * Flies a UI icon to its target along a Bezier curve laid out once at the start. StartMovement
 * maps the world target into the parent rectangle's coordinates, records both ends and has
 * CalculatePerpendicular place the control point; Update then only advances the time and evaluates
 * the curve. The target is not looked up again, so one that moves during the flight is not
 * followed.
 */
#include "battle/UICurveMove.h"

#include <algorithm>
#include <cmath>

#include "core/CountTimeMgr.h"
#include "engine/platform/Log.h"
#include "engine/reflect/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"

void UICurveMove::StartMovement(float endPosi_x, float endPosi_y, float endPosi_z, float moveTime,
                                std::function<void()> cb) {
  callback = std::move(cb);
  rectTransform = engine::Ref<engine::RectTransform>(dynamic_cast<engine::RectTransform*>(transform()));
  if (!canvasCamera.get())
    if (engine::GameObject* c = engine::GameObject::Find("Canvas"))
      if (auto* canvas = c->GetComponent<engine::Canvas>()) canvasCamera = canvas->worldCamera;
  engine::RectTransform* rt = rectTransform.get();
  auto* parent = rt ? dynamic_cast<engine::RectTransform*>(rt->parent()) : nullptr;
  const engine::Vec2 screen = engine::RectTransformUtility::WorldToScreenPoint(canvasCamera.get(), {endPosi_x, endPosi_y, endPosi_z});
  engine::Vec2 local{0, 0};
  if (!parent || !engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(parent, screen, canvasCamera.get(), local))
    engine::Log::Warning("UICurveMove: the end point has no place in the parent; the icon flies to its origin");
  endPosition = local;
  startPosition = rt ? rt->anchoredPosition : engine::Vec2{0, 0};
  duration = moveTime;
  elapsedTime = 0;
  // The perpendicular points down for a path to the right and up for one to the left; this sign
  // turns the bulge upwards in both cases.
  dir = startPosition.x > endPosition.x ? 1.0f : -1.0f;
  CalculatePerpendicular();
}

void UICurveMove::CalculatePerpendicular() {
  engine::Vec2 d{endPosition.x - startPosition.x, endPosition.y - startPosition.y};
  const float len = std::sqrt(d.x * d.x + d.y * d.y);
  // Ends that coincide have no direction and would divide by zero; a zero vector leaves the
  // control point on the midpoint.
  d = len > 0.00001f ? engine::Vec2{d.x / len, d.y / len} : engine::Vec2{0, 0};
  const engine::Vec2 p{d.y, -d.x};
  // From (0, 0) to (200, 0) with a factor of 100 the control point is (100, 100), and the curve
  // peaks at y = 50, half the factor.
  controlPoint = {(startPosition.x + endPosition.x) / 2 + p.x * dir * randomHeightFactor,
                  (startPosition.y + endPosition.y) / 2 + p.y * dir * randomHeightFactor};
}

engine::Vec2 UICurveMove::CalculateBezierPoint(float t, engine::Vec2 start, engine::Vec2 end) const {
  const float u = 1 - t;
  return {u * u * start.x + 2 * t * u * controlPoint.x + t * t * end.x,
          u * u * start.y + 2 * t * u * controlPoint.y + t * t * end.y};
}

void UICurveMove::Update() {
  if (elapsedTime >= duration) return;
  elapsedTime += engine::Time::deltaTime() * speed;
  const float t = std::clamp(elapsedTime / duration, 0.0f, 1.0f);
  if (engine::RectTransform* rt = rectTransform.get()) rt->anchoredPosition = CalculateBezierPoint(t, startPosition, endPosition);
  if (t < 1) return;
  if (callback) {
    // Moved out and cleared before the call, so that a callback set from inside it is not wiped
    // afterwards.
    auto cb = std::move(callback);
    callback = nullptr;
    cb();
  }
  engine::Ref<engine::GameObject> self(gameObject());
  if (CountTimeMgr* timers = CountTimeMgr::Instance.get())
    timers->AddTimer(1, [self] {
      if (engine::GameObject* o = self.get()) engine::GameObject::Destroy(o);
    });
  else
    engine::GameObject::Destroy(gameObject());
}

REGISTER_COMPONENT(UICurveMove, engine::Component) {
  type.Field("rectTransform", &UICurveMove::rectTransform);
  type.Field("canvasCamera", &UICurveMove::canvasCamera);
  type.Field("randomHeightFactor", &UICurveMove::randomHeightFactor);
  type.Field("speed", &UICurveMove::speed);
}
