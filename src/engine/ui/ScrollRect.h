#pragma once
// A scroll view: dragging moves the content rectangle inside the viewport along the enabled
// axes. Elastic movement lets the content go past its edges and springs it back; clamped
// movement stops it at them. After a drag the content keeps its speed and slows down
// (inertia). It runs on unscaled time, so it scrolls while the game is paused.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/PointerEvents.h"
#include "engine/scene/Transform.h"
#include "engine/ui/ValueEvent.h"
#include "engine/ui/UiFields.h"

namespace engine {

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // the own rectangle when not set
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;  // share of the speed kept after one second
  float scrollSensitivity = 1;
  ValueEvent<Vec2> onValueChanged;  // the normalised position

  Vec2 velocity() const { return velocity_; }
  void SetVelocity(Vec2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = {}; }
  bool isDragging() const { return dragging_; }

  // 0 shows the left (bottom) end of the content, 1 the right (top) end.
  Vec2 normalizedPosition();
  float horizontalNormalizedPosition();
  float verticalNormalizedPosition();
  void SetNormalizedPosition(Vec2 v);
  void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
  void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnScroll(PointerEventData& e) override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  struct Bounds {
    Vec2 min, max;
    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    bool operator==(const Bounds&) const = default;
  };
  RectTransform* ViewRect() const;
  void UpdateBounds();
  Vec2 CalculateOffset(Vec2 delta) const;
  void SetContentAnchoredPosition(Vec2 position);
  void SetNormalizedPosition(float value, int axis);
  bool LocalCursor(const PointerEventData& e, Vec2& local) const;

  Bounds viewBounds_, contentBounds_, prevViewBounds_, prevContentBounds_;
  Vec2 velocity_;
  bool dragging_ = false;
  bool scrolling_ = false;
  Vec2 pointerStartLocal_;
  Vec2 contentStartPosition_;
  Vec2 prevPosition_;
  bool hasPrev_ = false;
};

}  // namespace engine

UI_ENUM_FIELD(engine::ScrollRect::MovementType, "Unrestricted", "Elastic", "Clamped")
