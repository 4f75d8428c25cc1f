#pragma once
// Moves an icon along a quadratic arc to a world point, in scaled time, and calls back once
// on arrival; the icon goes 1 s (unscaled) later. The arc bulges upwards for any path with
// horizontal extent.
#include <functional>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

class UICurveMove : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> rectTransform;
  engine::Ref<engine::Camera> canvasCamera;
  engine::Vec2 startPosition{0, 0};
  engine::Vec2 endPosition{0, 0};
  float duration = 0;
  float elapsedTime = 0;
  float randomHeightFactor = 100;
  float speed = 1;
  std::function<void()> callback;
  engine::Vec2 controlPoint{0, 0};
  float dir = -1;

  void StartMovement(float endPosi_x, float endPosi_y, float endPosi_z, float moveTime, std::function<void()> cb);
  void CalculatePerpendicular();
  engine::Vec2 CalculateBezierPoint(float t, engine::Vec2 start, engine::Vec2 end) const;

  void Update() override;
};
