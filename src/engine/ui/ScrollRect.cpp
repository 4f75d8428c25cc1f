/*
 * Moves a content rectangle within a view by drags, wheel turns, inertia and an elastic pull.
 * Pointer handlers set the content's position at once, while LateUpdate does what needs time:
 * springing back, coasting, measuring the drag's speed and raising onValueChanged. Both rely on
 * viewBounds_ and contentBounds_, held in the view's local space, so UpdateBounds has to run
 * before CalculateOffset. That offset is the shift that would bring the content back over the
 * view, and the movement type decides how it is applied.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {
namespace {
// Shrinks an overshoot so that it levels off towards the view size: 50 past the edge of a view 100
// wide shows as about 21.6.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize == 0) return 0;
  float sign = overStretching < 0 ? -1.0f : 1.0f;
  return (1 - (1 / ((std::fabs(overStretching) * 0.55f / viewSize) + 1))) * viewSize * sign;
}

// One step of a critically damped spring, with the speed carried between calls in velocity. The
// deltaTime must be above zero, because the overshoot branch divides by it.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2 / smoothTime;
  float x = omega * deltaTime;
  float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float originalTo = target;
  target = current - change;
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * e;
  float output = target + (change + temp) * e;
  // The step went past the target, so it lands on the target and the speed becomes zero.
  if ((originalTo - current > 0) == (output > originalTo)) {
    output = originalTo;
    velocity = (output - originalTo) / deltaTime;
  }
  return output;
}

float& Axis(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Axis(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

RectTransform* ScrollRect::ViewRect() const {
  if (RectTransform* v = viewport.get()) return v;
  return rectTransform();
}

void ScrollRect::UpdateBounds() {
  RectTransform* view = ViewRect();
  if (!view) return;
  Rect vr = view->rect();
  viewBounds_ = {vr.min(), vr.max()};
  RectTransform* c = content.get();
  if (!c) {
    contentBounds_ = {};
    return;
  }
  Vec3 corners[4];
  c->GetWorldCorners(corners);
  Affine toView = view->worldToLocal();
  Vec2 mn{1e30f, 1e30f}, mx{-1e30f, -1e30f};
  // All four corners are converted, so scaled or rotated content gets the box that encloses it in
  // view space.
  for (auto& w : corners) {
    Vec2 p = toView.Apply(w).xy();
    mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
    mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
  }
  // Content smaller than the view is treated as filling it, anchored by its pivot.
  Vec2 size = mx - mn, center = (mn + mx) * 0.5f;
  Vec2 excess = viewBounds_.size() - size;
  // Take content 60 high with its pivot at the top, in a view 100 high: the excess is 40, the
  // centre moves down 20 and the size becomes 100, so the top edge stays where it was.
  for (int axis = 0; axis < 2; ++axis)
    if (Axis(excess, axis) > 0) {
      Axis(center, axis) -= Axis(excess, axis) * (Axis(c->pivot, axis) - 0.5f);
      Axis(size, axis) = Axis(viewBounds_.size(), axis);
    }
  contentBounds_ = {center - size * 0.5f, center + size * 0.5f};
}

// Expects the bounds of the content's present position and a delta from there. With a view from 0
// to 100 and content from 0 to 300, a delta of 20 on x opens a gap on the left and gives -20.
// Differences up to 0.001 are ignored as rounding.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
  Vec2 offset;
  if (movementType == MovementType::Unrestricted) return offset;
  Vec2 mn = contentBounds_.min, mx = contentBounds_.max;
  if (horizontal) {
    mn.x += delta.x;
    mx.x += delta.x;
    float maxOffset = viewBounds_.max.x - mx.x, minOffset = viewBounds_.min.x - mn.x;
    if (minOffset < -0.001f) offset.x = minOffset;
    else if (maxOffset > 0.001f) offset.x = maxOffset;
  }
  if (vertical) {
    mn.y += delta.y;
    mx.y += delta.y;
    float maxOffset = viewBounds_.max.y - mx.y, minOffset = viewBounds_.min.y - mn.y;
    if (maxOffset > 0.001f) offset.y = maxOffset;
    else if (minOffset < -0.001f) offset.y = minOffset;
  }
  return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vec2 position) {
  RectTransform* c = content.get();
  if (!c) return;
  // A locked axis keeps its present value, whatever the caller worked out for it.
  if (!horizontal) position.x = c->anchoredPosition.x;
  if (!vertical) position.y = c->anchoredPosition.y;
  if (!(position == c->anchoredPosition)) {
    c->anchoredPosition = position;
    UpdateBounds();
  }
}

// Measured in the view rather than the content, because the content moves during the drag.
bool ScrollRect::LocalCursor(const PointerEventData& e, Vec2& local) const {
  Canvas* canvas = Canvas::Above(this);
  return RectTransformUtility::ScreenPointToLocalPointInRectangle(ViewRect(), e.position, canvas ? canvas->eventCamera() : nullptr,
                                                                   local);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
  if (e.button != 0) return;
  // Stops content that is still coasting before the drag begins.
  velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (e.button != 0 || !isActiveAndEnabled() || !content) return;
  UpdateBounds();
  // If the pointer cannot be mapped, dragging_ is not set by this call, and the start positions
  // are not paired with a wrong point.
  if (!LocalCursor(e, pointerStartLocal_)) return;
  contentStartPosition_ = content->anchoredPosition;
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_ || e.button != 0 || !isActiveAndEnabled() || !content) return;
  Vec2 local;
  if (!LocalCursor(e, local)) return;
  UpdateBounds();
  // Counted from where the drag began, not from the last event, so the rubber effect does not
  // build on itself.
  Vec2 position = contentStartPosition_ + (local - pointerStartLocal_);
  Vec2 offset = CalculateOffset(position - content->anchoredPosition);
  position += offset;
  // The offset has already put the content back at its edge; elastic mode then returns a reduced
  // part of the overshoot.
  if (movementType == MovementType::Elastic) {
    if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.size().x);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.size().y);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
  if (e.button != 0) return;
  dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
  if (!isActiveAndEnabled() || !content) return;
  UpdateBounds();
  Vec2 delta = e.scrollDelta;
  delta.y *= -1;  // a wheel turned towards the player moves the content up
  // With one free axis the stronger wheel direction drives it, so a sideways wheel still scrolls a
  // vertical list.
  if (vertical && !horizontal) {
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  }
  if (horizontal && !vertical) {
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  Vec2 position = content->anchoredPosition + delta * scrollSensitivity;
  if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->anchoredPosition);
  // Makes the next LateUpdate use three times the spring time, so the pull back after a wheel turn
  // is gentler.
  scrolling_ = true;
  SetContentAnchoredPosition(position);
}

// Without this, enabling the component again would resume the old drag or coasting.
void ScrollRect::OnDisable() {
  dragging_ = false;
  scrolling_ = false;
  velocity_ = {};
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.get();
  if (!c) return;
  UpdateBounds();
  float dt = World::Exists() ? World::Current().unscaledDeltaTime() : 0;
  Vec2 offset = CalculateOffset({});
  // A zero step would divide by zero in SmoothDamp and in the speed measurement.
  if (dt > 0) {
    if (!dragging_ && (!(offset == Vec2{}) || !(velocity_ == Vec2{}))) {
      Vec2 position = c->anchoredPosition;
      for (int axis = 0; axis < 2; ++axis) {
        // Past an edge the spring takes over from inertia on that axis; the other axis can go on
        // coasting.
        if (movementType == MovementType::Elastic && Axis(offset, axis) != 0) {
          float speed = Axis(velocity_, axis);
          float smoothTime = scrolling_ ? elasticity * 3 : elasticity;
          Axis(position, axis) = SmoothDamp(Axis(c->anchoredPosition, axis),
                                            Axis(c->anchoredPosition, axis) + Axis(offset, axis), speed, smoothTime, dt);
          if (std::fabs(speed) < 1) speed = 0;
          Axis(velocity_, axis) = speed;
        } else if (inertia) {
          // The rate is the share of speed left after one second: at 0.25, half a second halves
          // the speed, whatever the frame rate.
          Axis(velocity_, axis) *= std::pow(decelerationRate, dt);
          if (std::fabs(Axis(velocity_, axis)) < 1) Axis(velocity_, axis) = 0;
          Axis(position, axis) += Axis(velocity_, axis) * dt;
        } else {
          Axis(velocity_, axis) = 0;
        }
      }
      if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition);
      SetContentAnchoredPosition(position);
    }
    // At a step of 0.02 a fifth of the newly measured speed is blended in, which evens out jerky
    // input. This needs the previous pass's prevPosition_, so it must come before that is
    // overwritten.
    if (dragging_ && inertia && hasPrev_) {
      Vec2 newVelocity = (c->anchoredPosition - prevPosition_) / dt;
      velocity_ = Vec2::Lerp(velocity_, newVelocity, std::min(1.0f, dt * 10));
    }
  }
  // The first pass only records the state and raises no event. Later a change of either bounds or
  // of the position raises one.
  if (!hasPrev_ || !(viewBounds_ == prevViewBounds_) || !(contentBounds_ == prevContentBounds_) ||
      !(c->anchoredPosition == prevPosition_)) {
    if (hasPrev_) onValueChanged.Invoke(normalizedPosition());
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
    prevPosition_ = c->anchoredPosition;
    hasPrev_ = true;
  }
  scrolling_ = false;
}

// 0 is the left edge and 1 the right: content from -100 to 200 over a view from 0 to 100 gives 100
// / 200 = 0.5. With nothing hidden there is no range to divide by, so the result is 0 or 1.
float ScrollRect::horizontalNormalizedPosition() {
  UpdateBounds();
  float cs = contentBounds_.size().x, vs = viewBounds_.size().x;
  if (cs <= vs || std::fabs(cs - vs) < 1e-4f) return viewBounds_.min.x > contentBounds_.min.x ? 1.0f : 0.0f;
  return (viewBounds_.min.x - contentBounds_.min.x) / (cs - vs);
}

// Here 0 is the bottom and 1 the top.
float ScrollRect::verticalNormalizedPosition() {
  UpdateBounds();
  float cs = contentBounds_.size().y, vs = viewBounds_.size().y;
  if (cs <= vs || std::fabs(cs - vs) < 1e-4f) return viewBounds_.min.y > contentBounds_.min.y ? 1.0f : 0.0f;
  return (viewBounds_.min.y - contentBounds_.min.y) / (cs - vs);
}

Vec2 ScrollRect::normalizedPosition() { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }

void ScrollRect::SetNormalizedPosition(Vec2 v) {
  // Each call measures the bounds afresh, so the second axis starts from the content as the first
  // left it.
  SetNormalizedPosition(v.x, 0);
  SetNormalizedPosition(v.y, 1);
}

// The reverse of the getters: with 200 hidden and the view starting at 0, a value of 0.5 puts the
// content's lower bound at -100.
void ScrollRect::SetNormalizedPosition(float value, int axis) {
  RectTransform* c = content.get();
  if (!c) return;
  UpdateBounds();
  float hidden = Axis(contentBounds_.size(), axis) - Axis(viewBounds_.size(), axis);
  float contentMin = Axis(viewBounds_.min, axis) - value * hidden;
  Vec3 local = c->localPosition();
  float& along = axis == 0 ? local.x : local.y;
  float target = along + contentMin - Axis(contentBounds_.min, axis);
  // Moves of 0.01 or less are skipped; a real one also clears the speed, so coasting does not
  // carry the content off the new place.
  if (std::fabs(along - target) > 0.01f) {
    along = target;
    c->SetLocalPosition(local);
    Axis(velocity_, axis) = 0;
    UpdateBounds();
  }
}

REGISTER_COMPONENT(ScrollRect, Component) {
  type.Field("content", &ScrollRect::content);
  type.Field("viewport", &ScrollRect::viewport);
  type.Field("horizontal", &ScrollRect::horizontal);
  type.Field("vertical", &ScrollRect::vertical);
  type.Field("movementType", &ScrollRect::movementType);
  type.Field("elasticity", &ScrollRect::elasticity);
  type.Field("inertia", &ScrollRect::inertia);
  type.Field("decelerationRate", &ScrollRect::decelerationRate);
  type.Field("scrollSensitivity", &ScrollRect::scrollSensitivity);
  type.Field("onValueChanged", &ScrollRect::onValueChanged);
  type.Method("StopMovement", &ScrollRect::StopMovement);
}

}  // namespace engine
