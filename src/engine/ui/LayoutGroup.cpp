/*
 * Places and sizes the children of list and grid groups, and fits a rectangle to its own content.
 * BeginPass fixes the child list and decides whether everything is rewritten; the totals of an
 * axis must then be calculated before a list group places children along it, and EndPass closes
 * the pass. Children are written through Drive and SetChildSize, which remember the last values
 * per child in driven_ and skip a write that would repeat them.
 */
#include "engine/ui/LayoutGroup.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

// Reads padding from an array of four numbers or an object with named sides. A side that is absent
// or not a number keeps its value; another shape, or an array of another length, is reported as an
// error.
void FieldCodec<RectOffset>::Read(const Json& j, RectOffset& out, ResolveContext& ctx) {
  auto num = [](const Json& v, int& o) {
    // Rounds to the nearest whole number, halves away from zero: 2.5 becomes 3 and -2.5 becomes
    // -3.
    if (v.is_number()) o = static_cast<int>(std::lround(v.get<double>()));
  };
  if (j.is_array() && j.size() == 4) {
    num(j[0], out.left);
    num(j[1], out.right);
    num(j[2], out.top);
    num(j[3], out.bottom);
  } else if (j.is_object()) {
    if (j.contains("left")) num(j["left"], out.left);
    if (j.contains("right")) num(j["right"], out.right);
    if (j.contains("top")) num(j["top"], out.top);
    if (j.contains("bottom")) num(j["bottom"], out.bottom);
  } else {
    ctx.Error("expected [left, right, top, bottom]");
  }
}

// --- LayoutGroup ---

void LayoutGroup::OnEnable() {
  // Children may have been moved while the group was disabled, so the remembered values cannot be
  // relied on and the first pass writes everything.
  force_ = true;
  LayoutRebuilder::Register(this);
}
void LayoutGroup::OnDisable() { LayoutRebuilder::Unregister(this); }

std::vector<RectTransform*> LayoutGroup::FindChildren() const {
  std::vector<RectTransform*> out;
  GameObject* g = gameObject();
  for (int i = 0; i < g->childCount(); ++i) {
    GameObject* c = g->GetChild(i);
    RectTransform* rt = c->rectTransform();
    // Children left out here take no space and are not moved; the others keep their sibling order.
    if (!rt || !c->activeInHierarchy() || c->IsDestroyPending() || LayoutUtility::IgnoresLayout(rt)) continue;
    out.push_back(rt);
  }
  return out;
}

// Collects the children for this pass and settles forcePass_. The IDs are compared in order, so
// swapping two children, [7, 9] to [9, 7], forces a full pass just as adding one does.
void LayoutGroup::BeginPass(bool force) {
  children_ = FindChildren();
  std::vector<uint64_t> ids;
  ids.reserve(children_.size());
  for (RectTransform* rt : children_) ids.push_back(rt->GetInstanceID());
  bool changed = ids != lastChildren_;
  forcePass_ = force || force_ || changed;
  // The request is used up here, while forcePass_ holds for the rest of the pass.
  force_ = false;
  changed_ = false;
  if (changed) {
    // Forgets children that have left, so one that comes back later is written afresh instead of
    // being matched with old values.
    for (auto it = driven_.begin(); it != driven_.end();)
      it = std::find(ids.begin(), ids.end(), it->first) == ids.end() ? driven_.erase(it) : std::next(it);
    lastChildren_ = std::move(ids);
  }
}

void LayoutGroup::EndPass() {
  // A forced pass has already written everything, so it needs no second round. The second round
  // reuses the totals already calculated.
  if (!changed_ || forcePass_) return;
  // Part of the layout moved: the rest of it is put back in place too.
  forcePass_ = true;
  SetLayoutHorizontal();
  SetLayoutVertical();
}

// Digest of the settings that shape the layout. Subclasses start from it and mix in their own, so
// a new setting has to be added here or there to count as a change.
size_t LayoutGroup::SettingsKey() const {
  size_t h = 0;
  for (int v : {padding.left, padding.right, padding.top, padding.bottom, static_cast<int>(childAlignment)})
    HashCombine(h, static_cast<size_t>(v));
  return h;
}

size_t HorizontalOrVerticalLayoutGroup::SettingsKey() const {
  size_t h = LayoutGroup::SettingsKey();
  HashCombine(h, HashFloat(spacing));
  // One bit per switch; shifts bind tighter than |. Expanding width (1) and controlling height (8)
  // alone give 9.
  unsigned flags = childForceExpandWidth | childForceExpandHeight << 1 | childControlWidth << 2 | childControlHeight << 3 |
                   childScaleWidth << 4 | childScaleHeight << 5 | reverseArrangement << 6;
  HashCombine(h, flags);
  return h;
}

size_t GridLayoutGroup::SettingsKey() const {
  size_t h = LayoutGroup::SettingsKey();
  for (int v : {static_cast<int>(startCorner), static_cast<int>(startAxis), static_cast<int>(constraint), constraintCount})
    HashCombine(h, static_cast<size_t>(v));
  HashCombine(h, cellSize);
  HashCombine(h, spacing);
  return h;
}

size_t ContentSizeFitter::SettingsKey() const {
  // With mode values 0 to 2 this gives a different number from 1 to 9 for each pair: 1 and 2 make
  // 1 * 3 + 2 + 1 = 6.
  return static_cast<size_t>(horizontalFit) * 3 + static_cast<size_t>(verticalFit) + 1;
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
  totalMin_[axis] = min;
  totalPreferred_[axis] = preferred;
  totalFlexible_[axis] = flexible;
}

// Reads the alignment as a cell of a 3 by 3 table, column by remainder and row by whole division,
// and returns 0, 0.5 or 1. Value 5 gives 1 across (5 % 3 = 2) and 0.5 down (5 / 3 = 1).
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
  int a = static_cast<int>(childAlignment);
  return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

// Distance from the left or top edge at which content of the given size starts. In a width of 200
// with padding 10 on both sides, content of 100 leaves 80, so centred it starts at 10 + 40 = 50.
// When the content is too large the surplus is negative, and centred content sticks out on both
// sides.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
  float required = requiredSpaceWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
  float available = axis == 0 ? rectTransform()->rect().width : rectTransform()->rect().height;
  float surplus = available - required;
  return (axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float scaleFactor) {
  Drive(child, axis, pos, false, 0, scaleFactor);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size, float scaleFactor) {
  Drive(child, axis, pos, true, size, scaleFactor);
}

// Moves both anchors to the parent's top left corner. With the anchors together, sizeDelta is the
// child's size itself. The child's own anchors are overwritten. Returns whether they had to
// change.
bool LayoutGroup::AnchorAtCorner(RectTransform* child, Driven& d) {
  if (child->anchorMin == Vec2{0, 1} && child->anchorMax == Vec2{0, 1}) return false;
  child->anchorMin = child->anchorMax = {0, 1};
  // Positions are measured from the new anchor now: both axes are written again.
  d.hasPos[0] = d.hasPos[1] = false;
  return true;
}

void LayoutGroup::Drive(RectTransform* child, int axis, float pos, bool withSize, float size, float scaleFactor) {
  if (!child) return;
  float s = withSize ? size : (axis == 0 ? child->sizeDelta.x : child->sizeDelta.y);
  // Turns a distance from the left or top edge into the position of the pivot. With pos 10, size
  // 100, pivot 0.5 and scale 1, x becomes 60 and y becomes -60, since y grows upwards and pos
  // downwards.
  float anchored = axis == 0 ? pos + s * child->pivot.x * scaleFactor : -pos - s * (1 - child->pivot.y) * scaleFactor;
  Driven& d = driven_[child->GetInstanceID()];
  bool moved = AnchorAtCorner(child, d);
  // Compares with the last value written, not with the child's present one. A child moved from
  // elsewhere therefore stays where it is until a forced pass, or until EndPass repeats the layout
  // after some change.
  bool needPos = forcePass_ || moved || !d.hasPos[axis] || d.anchored[axis] != anchored;
  bool needSize = withSize && (forcePass_ || !d.hasSize[axis] || d.size[axis] != s);
  if (!needPos && !needSize) return;
  changed_ = true;
  if (withSize) {
    (axis == 0 ? child->sizeDelta.x : child->sizeDelta.y) = s;
    d.hasSize[axis] = true;
    d.size[axis] = s;
  }
  (axis == 0 ? child->anchoredPosition.x : child->anchoredPosition.y) = anchored;
  d.hasPos[axis] = true;
  d.anchored[axis] = anchored;
}

void LayoutGroup::SetChildSize(RectTransform* child, int axis, float size) {
  if (!child) return;
  Driven& d = driven_[child->GetInstanceID()];
  // The result is not needed: if the anchors moved, the cleared hasPos makes the next Drive write
  // the positions.
  AnchorAtCorner(child, d);
  if (!forcePass_ && d.hasSize[axis] && d.size[axis] == size) return;
  changed_ = true;
  (axis == 0 ? child->sizeDelta.x : child->sizeDelta.y) = size;
  d.hasSize[axis] = true;
  d.size[axis] = size;
}

// --- HorizontalOrVerticalLayoutGroup ---

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, bool controlSize, bool forceExpand,
                                                    float& min, float& preferred, float& flexible) const {
  // A child whose size is not controlled counts with its present size as both minimum and
  // preferred.
  if (!controlSize) {
    min = axis == 0 ? child->sizeDelta.x : child->sizeDelta.y;
    preferred = min;
    flexible = 0;
  } else {
    LayoutUtility::GetSizes(child, axis, min, preferred, flexible);
  }
  // Gives the child's cell a share of the spare space. An uncontrolled child keeps its size and
  // only its cell grows.
  if (forceExpand) flexible = std::max(flexible, 1.0f);
}

// Works out the group's own minimum, preferred and flexible size on one axis from its children,
// padding included.
void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
  float combinedPadding = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
  bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
  bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
  bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
  // True when this axis runs across the row or column: the width of a vertical group or the height
  // of a horizontal one. There the largest child counts; along the line the sizes add up.
  bool alongOtherAxis = isVertical ^ (axis == 1);
  const auto& children = passChildren();
  for (RectTransform* child : children) {
    float min, preferred, flexible;
    GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
    if (useScale) {
      float scale = axis == 0 ? child->localScale().x : child->localScale().y;
      min *= scale;
      preferred *= scale;
      flexible *= scale;
    }
    if (alongOtherAxis) {
      totalMin = std::max(min + combinedPadding, totalMin);
      totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
      totalFlexible = std::max(flexible, totalFlexible);
    } else {
      totalMin += min + spacing;
      totalPreferred += preferred + spacing;
      totalFlexible += flexible;
    }
  }
  // The loop added a gap after each child, one too many. Three children of 50 with gaps of 10 and
  // total padding 20 make 20 + 180 - 10 = 190.
  if (!alongOtherAxis && !children.empty()) {
    totalMin -= spacing;
    totalPreferred -= spacing;
  }
  totalPreferred = std::max(totalMin, totalPreferred);
  SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
  Rect r = rectTransform()->rect();
  float size = axis == 0 ? r.width : r.height;
  bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
  bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
  bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  float alignmentOnAxis = GetAlignmentOnAxis(axis);
  bool alongOtherAxis = isVertical ^ (axis == 1);
  // A copy, because reversing must not disturb the pass's own child list.
  std::vector<RectTransform*> children = passChildren();
  if (reverseArrangement) std::reverse(children.begin(), children.end());
  auto scaleOf = [&](RectTransform* c) { return useScale ? (axis == 0 ? c->localScale().x : c->localScale().y) : 1.0f; };
  // A child that keeps its own size sits in its cell by the alignment.
  auto place = [&](RectTransform* child, float pos, float cell, float scale) {
    if (controlSize) {
      SetChildAlongAxis(child, axis, pos, cell, scale);
    } else {
      float own = axis == 0 ? child->sizeDelta.x : child->sizeDelta.y;
      float offsetInCell = (cell - own) * alignmentOnAxis;
      SetChildAlongAxis(child, axis, pos + offsetInCell, scale);
    }
  };
  if (alongOtherAxis) {
    float innerSize = size - (axis == 0 ? padding.horizontal() : padding.vertical());
    for (RectTransform* child : children) {
      float min, preferred, flexible;
      GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
      float scale = scaleOf(child);
      // Fills the inner size but stays between the minimum and the preferred size, or the full
      // size if flexible. With inner size 180, minimum 50 and preferred 120, a rigid child gets
      // 120 and a flexible one 180.
      float required = std::clamp(innerSize, min, flexible > 0 ? size : preferred);
      place(child, GetStartOffset(axis, required * scale), required, scale);
    }
    return;
  }
  float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
  float itemFlexibleMultiplier = 0;
  float surplus = size - GetTotalPreferredSize(axis);
  if (surplus > 0) {
    // Spare space goes to flexible children in proportion: 60 over weights 1 and 2 gives a
    // multiplier of 20, so 20 and 40. With no flexible child, the whole line is moved by the
    // alignment instead.
    if (GetTotalFlexibleSize(axis) == 0)
      pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - (axis == 0 ? padding.horizontal() : padding.vertical()));
    else if (GetTotalFlexibleSize(axis) > 0)
      itemFlexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
  }
  // How far the children grow from minimum to preferred size. With totals 100 and 200 in a space
  // of 150 it is 0.5, so each gets half of its own difference. The check avoids dividing by zero.
  float minMaxLerp = 0;
  if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
    minMaxLerp = Clamp01((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
  for (RectTransform* child : children) {
    float min, preferred, flexible;
    GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
    float scale = scaleOf(child);
    float childSize = min + (preferred - min) * minMaxLerp;
    childSize += flexible * itemFlexibleMultiplier;
    place(child, pos, childSize, scale);
    // The step uses the scaled size, while place gets the unscaled one and the scale separately.
    pos += childSize * scale + spacing;
  }
}

// --- GridLayoutGroup ---

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  int count = static_cast<int>(passChildren().size());
  int minColumns, preferredColumns;
  if (constraint == Constraint::FixedColumnCount) {
    minColumns = preferredColumns = std::max(1, constraintCount);
  } else if (constraint == Constraint::FixedRowCount) {
    // Rounds the division up. The 0.001 keeps a float error from adding a column to an exact
    // result: 9 children in 3 rows give 3, and 10 give 4.
    minColumns = preferredColumns = static_cast<int>(std::ceil(count / static_cast<float>(std::max(1, constraintCount)) - 0.001f));
  } else {
    minColumns = 1;
    // Aims at a roughly square grid: 10 children prefer 4 columns, though one column is enough as
    // the minimum.
    preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
  }
  float ph = static_cast<float>(padding.horizontal());
  // Each column brings a gap and the last gap is taken off again. The flexible size of -1 means
  // none is given.
  SetLayoutInputForAxis(ph + (cellSize.x + spacing.x) * minColumns - spacing.x,
                        ph + (cellSize.x + spacing.x) * preferredColumns - spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  int count = static_cast<int>(passChildren().size());
  int minRows;
  if (constraint == Constraint::FixedColumnCount) {
    minRows = static_cast<int>(std::ceil(count / static_cast<float>(std::max(1, constraintCount)) - 0.001f));
  } else if (constraint == Constraint::FixedRowCount) {
    minRows = std::max(1, constraintCount);
  } else {
    // Uses the rectangle's present width, so the width must be settled before this runs.
    float width = rectTransform()->rect().width;
    // Adding one gap makes up for the last column having none. Width 320 without padding, cells of
    // 100 and gaps of 10 give 330 / 110 = 3 columns; 0.001 keeps such an exact fit from rounding
    // down to 2.
    int cellCountX = std::max(1, static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
    minRows = static_cast<int>(std::ceil(count / static_cast<float>(cellCountX)));
  }
  float minSpace = padding.vertical() + (cellSize.y + spacing.y) * minRows - spacing.y;
  SetLayoutInputForAxis(minSpace, minSpace, -1, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
  const auto& children = passChildren();
  int count = static_cast<int>(children.size());
  if (axis == 0) {
    // Sizes only: the positions of both axes are set with the vertical step.
    for (RectTransform* c : children) {
      SetChildSize(c, 0, cellSize.x);
      SetChildSize(c, 1, cellSize.y);
    }
    return;
  }
  Rect r = rectTransform()->rect();
  float width = r.width, height = r.height;
  int cellCountX = 1, cellCountY = 1;
  if (constraint == Constraint::FixedColumnCount) {
    cellCountX = std::max(1, constraintCount);
    if (count > cellCountX) cellCountY = count / cellCountX + (count % cellCountX > 0 ? 1 : 0);
  } else if (constraint == Constraint::FixedRowCount) {
    cellCountY = std::max(1, constraintCount);
    if (count > cellCountY) cellCountX = count / cellCountY + (count % cellCountY > 0 ? 1 : 0);
  } else {
    // A cell and gap that together take no space would make the division meaningless, so the count
    // is then unlimited and the clamps below cut it to the children there are.
    cellCountX = cellSize.x + spacing.x <= 0 ? INT_MAX
                 : std::max(1, static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
    cellCountY = cellSize.y + spacing.y <= 0 ? INT_MAX
                 : std::max(1, static_cast<int>(std::floor((height - padding.vertical() + spacing.y + 0.001f) / (cellSize.y + spacing.y))));
  }
  // The low bit of the corner picks the right side and the next bit the bottom, so value 3 is
  // bottom right.
  int cornerX = static_cast<int>(startCorner) % 2;
  int cornerY = static_cast<int>(startCorner) / 2;
  int cellsPerMainAxis, actualX, actualY;
  if (startAxis == Axis::Horizontal) {
    cellsPerMainAxis = cellCountX;
    // Counts the cells really used, so the alignment works on the filled block: 2 children in a
    // grid of 4 columns are aligned as 2 columns.
    actualX = std::clamp(cellCountX, 1, std::max(1, count));
    actualY = std::clamp(cellCountY, 1, std::max(1, static_cast<int>(std::ceil(count / static_cast<float>(cellsPerMainAxis)))));
  } else {
    cellsPerMainAxis = cellCountY;
    actualY = std::clamp(cellCountY, 1, std::max(1, count));
    actualX = std::clamp(cellCountX, 1, std::max(1, static_cast<int>(std::ceil(count / static_cast<float>(cellsPerMainAxis)))));
  }
  Vec2 required{actualX * cellSize.x + (actualX - 1) * spacing.x, actualY * cellSize.y + (actualY - 1) * spacing.y};
  Vec2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
  for (int i = 0; i < count; ++i) {
    int posX, posY;
    if (startAxis == Axis::Horizontal) {
      // Fills a line along the start axis before going to the next: with 3 per row, child 4 lands
      // in column 1 of row 1, counting from 0.
      posX = i % cellsPerMainAxis;
      posY = i / cellsPerMainAxis;
    } else {
      posX = i / cellsPerMainAxis;
      posY = i % cellsPerMainAxis;
    }
    // Mirrors the column for a start on the right: of 3 columns, 0 becomes 2, so a partly filled
    // last row has its empty cells on the left.
    if (cornerX == 1) posX = actualX - 1 - posX;
    if (cornerY == 1) posY = actualY - 1 - posY;
    SetChildAlongAxis(children[i], 0, start.x + (cellSize.x + spacing.x) * posX, cellSize.x, 1);
    SetChildAlongAxis(children[i], 1, start.y + (cellSize.y + spacing.y) * posY, cellSize.y, 1);
  }
}

// --- ContentSizeFitter ---

void ContentSizeFitter::OnEnable() {
  force_ = true;
  LayoutRebuilder::Register(this);
}
void ContentSizeFitter::OnDisable() { LayoutRebuilder::Unregister(this); }

// Sizes the rectangle itself to its minimum or preferred size on one axis, skipping the write when
// nothing has changed since the last one.
void ContentSizeFitter::Fit(int axis) {
  FitMode mode = axis == 0 ? horizontalFit : verticalFit;
  RectTransform* rt = rectTransform();
  if (mode == FitMode::Unconstrained || !rt) return;
  float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
  Rect pr = rt->parentRect();
  // The size minus what the anchors already span, so a stretched rectangle also notices its parent
  // resizing. Size 300 across a parent of 400 gives -100; when the parent grows to 500 it gives
  // -200 and is written again.
  float target = size - (axis == 0 ? pr.width * (rt->anchorMax.x - rt->anchorMin.x) : pr.height * (rt->anchorMax.y - rt->anchorMin.y));
  if (!forcePass_ && has_[axis] && last_[axis] == target) return;
  changed_ = true;
  rt->SetSizeWithCurrentAnchors(axis, size);
  has_[axis] = true;
  last_[axis] = target;
}

REGISTER_COMPONENT(LayoutGroup, Component) {
  type.Field("padding", &LayoutGroup::padding);
  type.Field("childAlignment", &LayoutGroup::childAlignment);
}

REGISTER_COMPONENT(HorizontalOrVerticalLayoutGroup, LayoutGroup) {
  type.Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing);
  type.Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth);
  type.Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight);
  type.Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth);
  type.Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight);
  type.Field("childScaleWidth", &HorizontalOrVerticalLayoutGroup::childScaleWidth);
  type.Field("childScaleHeight", &HorizontalOrVerticalLayoutGroup::childScaleHeight);
  type.Field("reverseArrangement", &HorizontalOrVerticalLayoutGroup::reverseArrangement);
}

// The row and column groups add no fields of their own; theirs come from the registered base.
REGISTER_COMPONENT(HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup) {}
REGISTER_COMPONENT(VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup) {}

REGISTER_COMPONENT(GridLayoutGroup, LayoutGroup) {
  type.Field("startCorner", &GridLayoutGroup::startCorner);
  type.Field("startAxis", &GridLayoutGroup::startAxis);
  type.Field("cellSize", &GridLayoutGroup::cellSize);
  // This spacing has a separate value for each axis, unlike the single number of the list groups.
  type.Field("spacing", &GridLayoutGroup::spacing);
  type.Field("constraint", &GridLayoutGroup::constraint);
  type.Field("constraintCount", &GridLayoutGroup::constraintCount);
}

REGISTER_COMPONENT(ContentSizeFitter, Component) {
  type.Field("horizontalFit", &ContentSizeFitter::horizontalFit);
  type.Field("verticalFit", &ContentSizeFitter::verticalFit);
}

}  // namespace engine
