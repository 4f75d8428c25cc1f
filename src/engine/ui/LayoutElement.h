#pragma once
// Sizes that layout groups and size fitters read from the components of a rectangle. Among
// the enabled components of one object, the highest layoutPriority that gives a value (0 or
// more) wins; equal priorities take the largest value. Unset values are -1.
#include <cstddef>

#include "engine/scene/Component.h"

namespace engine {

class RectTransform;
struct UiParts;

struct ILayoutElement {
  virtual ~ILayoutElement() = default;
  virtual float minWidth() const { return -1; }
  virtual float preferredWidth() const { return -1; }
  virtual float flexibleWidth() const { return -1; }
  virtual float minHeight() const { return -1; }
  virtual float preferredHeight() const { return -1; }
  virtual float flexibleHeight() const { return -1; }
  virtual int layoutPriority() const { return 0; }
  virtual void CalculateLayoutInputHorizontal() {}
  virtual void CalculateLayoutInputVertical() {}
  // A digest of the sizes above: the layout pass lays out again only where a digest changed.
  virtual size_t LayoutInputKey() const;
};

// A component that sets sizes or positions of rectangles in the layout pass.
struct ILayoutController {
  virtual ~ILayoutController() = default;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
};
// A controller that sizes its own rectangle (runs before the groups of the same object).
struct ILayoutSelfController : ILayoutController {};

// Explicit sizes for the rectangle it sits on, over what Image or Text would give.
class LayoutElement : public Component, public ILayoutElement {
 public:
  bool ignoreLayout = false;
  float minWidthValue = -1, minHeightValue = -1;
  float preferredWidthValue = -1, preferredHeightValue = -1;
  float flexibleWidthValue = -1, flexibleHeightValue = -1;
  int priority = 1;

  float minWidth() const override { return minWidthValue; }
  float preferredWidth() const override { return preferredWidthValue; }
  float flexibleWidth() const override { return flexibleWidthValue; }
  float minHeight() const override { return minHeightValue; }
  float preferredHeight() const override { return preferredHeightValue; }
  float flexibleHeight() const override { return flexibleHeightValue; }
  int layoutPriority() const override { return priority; }
};

class LayoutUtility {
 public:
  static float GetMinSize(const RectTransform* rect, int axis);
  // The three sizes of one axis at once.
  static void GetSizes(const RectTransform* rect, int axis, float& min, float& preferred, float& flexible);
  // At least the minimum size.
  static float GetPreferredSize(const RectTransform* rect, int axis);
  // 0 when no component gives a value.
  static float GetFlexibleSize(const RectTransform* rect, int axis);
  static float GetMinWidth(const RectTransform* r) { return GetMinSize(r, 0); }
  static float GetMinHeight(const RectTransform* r) { return GetMinSize(r, 1); }
  static float GetPreferredWidth(const RectTransform* r) { return GetPreferredSize(r, 0); }
  static float GetPreferredHeight(const RectTransform* r) { return GetPreferredSize(r, 1); }
  static float GetFlexibleWidth(const RectTransform* r) { return GetFlexibleSize(r, 0); }
  static float GetFlexibleHeight(const RectTransform* r) { return GetFlexibleSize(r, 1); }
  // True when an enabled LayoutElement on the object asks to be left out of layout groups.
  static bool IgnoresLayout(const RectTransform* rect);
  // A digest of what the sizes of the rectangle depend on (its enabled elements' digests).
  static size_t InputKey(const RectTransform* rect);
  static size_t InputKey(const UiParts& parts);
};

}  // namespace engine
