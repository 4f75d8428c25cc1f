#pragma once
// Conversions between screen points, world points and the local space of a rectangle. A null
// camera means the canvas is a screen overlay: its world units are screen pixels.
#include "engine/core/Math.h"

namespace engine {

class Camera;
class RectTransform;

class RectTransformUtility {
 public:
  static Vec2 WorldToScreenPoint(const Camera* cam, Vec3 world);
  // The point of the rectangle's plane under the screen point; false when there is none.
  static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vec2 screen, const Camera* cam, Vec3& world);
  // The point in the rectangle's local space (pivot at 0, 0) under the screen point; false
  // (and 0, 0) when there is none.
  static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vec2 screen, const Camera* cam, Vec2& local);
  static bool RectangleContainsScreenPoint(const RectTransform* rect, Vec2 screen, const Camera* cam);
};

}  // namespace engine
