#pragma once
// Layout groups place the active children of their rectangle (those not ignoring layout):
// in a row, in a column or in a grid. They anchor each child at the parent's upper-left
// corner and set its position (and its size on the axes they control). A driven value is
// written again only when the layout's answer for it changes, so a tween that moves a
// laid-out child keeps its effect until the layout itself changes.
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFields.h"

namespace engine {

struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
  bool operator==(const RectOffset&) const = default;
};

template <>
struct FieldCodec<RectOffset> {
  // [left, right, top, bottom] or {"left", "right", "top", "bottom"}.
  static void Read(const Json& j, RectOffset& out, ResolveContext& ctx);
};

class LayoutGroup : public Component, public ILayoutElement, public ILayoutController {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  float minWidth() const override { return totalMin_[0]; }
  float preferredWidth() const override { return totalPreferred_[0]; }
  float flexibleWidth() const override { return totalFlexible_[0]; }
  float minHeight() const override { return totalMin_[1]; }
  float preferredHeight() const override { return totalPreferred_[1]; }
  float flexibleHeight() const override { return totalFlexible_[1]; }

  // The children laid out, in sibling order.
  std::vector<RectTransform*> rectChildren() const { return FindChildren(); }
  // Makes the next layout pass write every driven value again.
  void SetDirty() { force_ = true; }
  // A digest of the group's settings (padding, spacing, cell size...).
  virtual size_t SettingsKey() const;
  // Whether the current or last layout pass wrote a driven value.
  bool changedInPass() const { return changed_; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  friend class LayoutRebuilder;
  void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
  float GetTotalMinSize(int axis) const { return totalMin_[axis]; }
  float GetTotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
  float GetTotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
  float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
  float GetAlignmentOnAxis(int axis) const;
  // Position along one axis keeping the child's size, or with a size.
  void SetChildAlongAxis(RectTransform* child, int axis, float pos, float scaleFactor = 1);
  void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size, float scaleFactor);
  // Size along one axis only, anchored at the upper-left corner.
  void SetChildSize(RectTransform* child, int axis, float size);
  // The children as found when the current layout pass began.
  const std::vector<RectTransform*>& passChildren() const { return children_; }
  // Called by the layout pass before the horizontal step, and after the vertical one: when
  // any driven value changed, the whole layout of the group is written again.
  void BeginPass(bool force);
  void EndPass();

 private:
  void Drive(RectTransform* child, int axis, float pos, bool withSize, float size, float scaleFactor);
  struct Driven {
    bool hasPos[2] = {false, false};
    bool hasSize[2] = {false, false};
    float anchored[2] = {0, 0};
    float size[2] = {0, 0};
  };
  bool AnchorAtCorner(RectTransform* child, Driven& d);
  float totalMin_[2] = {0, 0}, totalPreferred_[2] = {0, 0}, totalFlexible_[2] = {0, 0};
  std::vector<RectTransform*> FindChildren() const;
  std::vector<RectTransform*> children_;
  std::unordered_map<uint64_t, Driven> driven_;
  std::vector<uint64_t> lastChildren_;
  bool force_ = true;
  bool forcePass_ = true;
  bool changed_ = false;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  bool childControlWidth = true;
  bool childControlHeight = true;
  bool childScaleWidth = false;
  bool childScaleHeight = false;
  bool reverseArrangement = false;

  size_t SettingsKey() const override;

 protected:
  void CalcAlongAxis(int axis, bool isVertical);
  void SetChildrenAlongAxis(int axis, bool isVertical);

 private:
  void GetChildSizes(RectTransform* child, int axis, bool controlSize, bool forceExpand, float& min, float& preferred,
                     float& flexible) const;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  void CalculateLayoutInputHorizontal() override { CalcAlongAxis(0, false); }
  void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
  void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
  void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  void CalculateLayoutInputHorizontal() override { CalcAlongAxis(0, true); }
  void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
  void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
  void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

// Cells of one size, filled row by row (or column by column) from a start corner.
class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

  Corner startCorner = Corner::UpperLeft;
  Axis startAxis = Axis::Horizontal;
  Vec2 cellSize{100, 100};
  Vec2 spacing;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
  void SetLayoutVertical() override { SetCellsAlongAxis(1); }
  size_t SettingsKey() const override;

 private:
  void SetCellsAlongAxis(int axis);
};

// Sizes its own rectangle to what its content asks for (Text, Image, a layout group).
class ContentSizeFitter : public Component, public ILayoutSelfController {
 public:
  enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void SetLayoutHorizontal() override { Fit(0); }
  void SetLayoutVertical() override { Fit(1); }
  void SetDirty() { force_ = true; }
  size_t SettingsKey() const;
  bool changedInPass() const { return changed_; }
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class LayoutRebuilder;
  void Fit(int axis);
  bool changed_ = false;  // the last pass resized the rectangle
  bool has_[2] = {false, false};
  float last_[2] = {0, 0};
  bool force_ = true;
  bool forcePass_ = true;
};

}  // namespace engine

UI_ENUM_FIELD(engine::GridLayoutGroup::Corner, "UpperLeft", "UpperRight", "LowerLeft", "LowerRight")
UI_ENUM_FIELD(engine::GridLayoutGroup::Axis, "Horizontal", "Vertical")
UI_ENUM_FIELD(engine::GridLayoutGroup::Constraint, "Flexible", "FixedColumnCount", "FixedRowCount")
UI_ENUM_FIELD(engine::ContentSizeFitter::FitMode, "Unconstrained", "MinSize", "PreferredSize")
