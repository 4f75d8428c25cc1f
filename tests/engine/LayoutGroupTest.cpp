/*
 * Runs layout groups, size fitters and texts on a 1080 x 2400 screen and compares the resulting
 * rectangles with sums worked out by hand. A test builds rectangles under the fixture's canvas,
 * adds layout components and sets their fields, and then lets the harness step a frame. Positions
 * mean something only after such a step or a forced rebuild, since setting a field does not move
 * anything by itself. The results are read through one helper that measures from the parent's
 * upper-left corner, the way the groups count padding and spacing. The last test also counts
 * layout passes, to show that a settled layout is left alone and that a changed one ends where a
 * full rebuild would put it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "UiTestUtil.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// The harness is a member, so it is running before the constructor body creates the canvas. The
// screen gets its size first because the canvas is laid out against it.
struct Fixture {
  testing_support::Harness h;
  GameObject* canvas;
  Fixture() {
    Screen::SetSize(1080, 2400);
    canvas = uitest::MakeCanvas();
  }
};

// The size is only a starting value: a group overwrites it on an axis it controls, and keeps it on
// one it does not.
GameObject* Box(const std::string& name, GameObject* parent, Vec2 size) {
  uitest::RectSpec s;
  s.size = size;
  return uitest::MakeRect(name, parent, s);
}

// Rectangle of a child in its parent's space, from the parent's upper-left corner: x to the
// right, y downwards (as layout groups measure).
Rect FromTopLeft(GameObject* child) {
  RectTransform* rt = child->rectTransform();
  Rect pr = rt->parentRect();
  Rect r = rt->rect();
  Vec3 p = rt->localPosition();
  // parentRect() is measured from the parent's pivot and rect() from the child's own, so the
  // child's local position links the two. With centred pivots, a parent 500 wide has x -250; a
  // child 470 wide at local x -5 has its left edge at -240, which gives 10. For y the top edges
  // are subtracted, which turns the axis downwards. Rotation and scale are not taken into account.
  return {p.x + r.x - pr.x, pr.yMax() - (p.y + r.yMax()), r.width, r.height};
}

}  // namespace

TEST(LayoutGroups, VerticalGroupStacksChildrenAndAFitterSizesTheContent) {
  Fixture f;
  uitest::RectSpec top;
  // Anchored and pivoted at the top, the content grows downwards when the fitter changes its
  // height.
  top.anchorMin = top.anchorMax = {0.5f, 1};
  top.pivot = {0.5f, 1};
  top.size = {500, 0};
  auto* content = uitest::MakeRect("Content", f.canvas, top);
  auto* group = content->AddComponent<VerticalLayoutGroup>();
  // The order is left, right, top, bottom: 10 and 20 come off the width, 30 lies above the first
  // row and 40 below the last.
  group->padding = {10, 20, 30, 40};
  group->spacing = 5;
  // The rows keep the heights given to Box, while their width of 100 is still replaced by the
  // group.
  group->childControlHeight = false;
  group->childForceExpandHeight = false;
  auto* fitter = content->AddComponent<ContentSizeFitter>();
  fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  auto* a = Box("A", content, {100, 50});
  auto* b = Box("B", content, {100, 70});
  auto* c = Box("C", content, {100, 30});
  f.h.Step();
  EXPECT_EQ(FromTopLeft(a), Rect(10, 30, 470, 50));  // width controlled: 500 - 10 - 20
  // 30 + 50 + 5 = 85, and the next row starts at 85 + 70 + 5 = 160.
  EXPECT_EQ(FromTopLeft(b), Rect(10, 85, 470, 70));
  EXPECT_EQ(FromTopLeft(c), Rect(10, 160, 470, 30));
  EXPECT_FLOAT_EQ(content->rectTransform()->rect().height, 30 + 50 + 5 + 70 + 5 + 30 + 40);

  // A hidden row leaves no gap; the content shrinks with it.
  b->SetActive(false);
  f.h.Step();
  // C moves up by B's height and one spacing: 160 - 70 - 5 = 85.
  EXPECT_EQ(FromTopLeft(c), Rect(10, 85, 470, 30));
  EXPECT_FLOAT_EQ(content->rectTransform()->rect().height, 30 + 50 + 5 + 30 + 40);
}

TEST(LayoutGroups, HorizontalGroupSharesSpareRoomByFlexibleSize) {
  Fixture f;
  auto* row = Box("Row", f.canvas, {600, 100});
  auto* group = row->AddComponent<HorizontalLayoutGroup>();
  group->spacing = 20;
  // With forced expansion off, spare width goes by the flexible widths alone, so A and C stay at
  // their preferred size.
  group->childForceExpandWidth = false;
  auto* a = Box("A", row, {0, 0});
  auto* ae = a->AddComponent<LayoutElement>();
  ae->preferredWidthValue = 100;
  auto* b = Box("B", row, {0, 0});
  auto* be = b->AddComponent<LayoutElement>();
  be->preferredWidthValue = 100;
  be->flexibleWidthValue = 1;
  auto* c = Box("C", row, {0, 0});
  c->AddComponent<LayoutElement>()->preferredWidthValue = 60;
  f.h.Step();
  // 600 - 260 preferred - 40 spacing = 300 spare, all to B.
  EXPECT_EQ(FromTopLeft(a), Rect(0, 0, 100, 100));
  // B starts after A and one spacing, at 100 + 20, and is 100 + 300 wide. C follows at 120 + 400 +
  // 20 = 540.
  EXPECT_EQ(FromTopLeft(b), Rect(120, 0, 400, 100));
  EXPECT_EQ(FromTopLeft(c), Rect(540, 0, 60, 100));
  // Without flexible children the row is placed by the alignment.
  be->flexibleWidthValue = -1;
  // The preferred widths and spacings add up to 100 + 100 + 60 + 40 = 300, so right alignment
  // starts the row at 600 - 300 = 300. C lands at 540 again, because the end of the row is at 600
  // in both cases.
  group->childAlignment = TextAnchor::MiddleRight;
  f.h.Step();
  EXPECT_EQ(FromTopLeft(a), Rect(300, 0, 100, 100));
  EXPECT_EQ(FromTopLeft(c), Rect(540, 0, 60, 100));
  EXPECT_FLOAT_EQ(group->preferredWidth(), 300);
}

TEST(LayoutGroups, GridFillsRowsFromTheStartCorner) {
  Fixture f;
  auto* grid = Box("Grid", f.canvas, {350, 400});
  auto* g = grid->AddComponent<GridLayoutGroup>();
  g->cellSize = {100, 80};
  g->spacing = {10, 20};
  g->padding = {5, 5, 5, 5};
  std::vector<GameObject*> cells;
  // The 1 x 1 size must not survive: the grid gives its children the cell size.
  for (int i = 0; i < 5; ++i) cells.push_back(Box("Cell" + std::to_string(i), grid, {1, 1}));
  f.h.Step();
  // (350 - 10 + 10) / 110 = 3 columns.
  EXPECT_EQ(FromTopLeft(cells[0]), Rect(5, 5, 100, 80));
  // The third column starts at 5 + 2 x 110 = 225. The fourth cell opens the second row at 5 + 80 +
  // 20 = 105.
  EXPECT_EQ(FromTopLeft(cells[2]), Rect(225, 5, 100, 80));
  EXPECT_EQ(FromTopLeft(cells[3]), Rect(5, 105, 100, 80));
  EXPECT_FLOAT_EQ(g->preferredHeight(), 5 + 80 + 20 + 80 + 5);

  g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  g->constraintCount = 2;
  // Two columns take 100 + 10 + 100 = 210, starting at the left padding of 5. The right column is
  // then at 5 + 110 = 115 and is filled first.
  g->startCorner = GridLayoutGroup::Corner::UpperRight;
  f.h.Step();
  // Two columns from the right; the block of 210 is left-aligned, so the right column is
  // the first one drawn from the right edge of the block.
  EXPECT_EQ(FromTopLeft(cells[0]), Rect(115, 5, 100, 80));
  EXPECT_EQ(FromTopLeft(cells[1]), Rect(5, 5, 100, 80));
  // Five cells in two columns make three rows, so the last cell is alone in the third, at y 5 + 2
  // x 100 = 205.
  EXPECT_EQ(FromTopLeft(cells[4]), Rect(115, 205, 100, 80));
}

TEST(LayoutGroups, ForcedRebuildSizesATextToItsNewContentAtOnce) {
  Fixture f;
  auto* label = Box("Marquee", f.canvas, {10, 40});
  auto* text = label->AddComponent<Text>();
  text->fontSize = 20;
  // Without wrapping, the preferred width is that of the whole line, whatever the present width of
  // the label. The fitter can then widen a label that starts too narrow.
  text->horizontalOverflow = HorizontalWrapMode::Overflow;
  auto* fitter = label->AddComponent<ContentSizeFitter>();
  fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
  f.h.Step();
  text->SetText("new announcement");  // 15 x 10 + 0.25 x 20 = 155
  EXPECT_FLOAT_EQ(label->rectTransform()->rect().width, 0);  // sized to the old (empty) text
  // No frame is stepped between the new text and the check, so the new width can come only from
  // this call.
  LayoutRebuilder::ForceRebuildLayoutImmediate(label->rectTransform());
  EXPECT_FLOAT_EQ(label->rectTransform()->rect().width, 155);
}

TEST(LayoutGroups, ATweenedChildKeepsItsPlaceUntilTheLayoutChanges) {
  Fixture f;
  auto* column = Box("Column", f.canvas, {200, 600});
  auto* group = column->AddComponent<VerticalLayoutGroup>();
  group->childControlHeight = false;
  group->childForceExpandHeight = false;
  auto* a = Box("A", column, {100, 100});
  auto* b = Box("B", column, {100, 100});
  f.h.Step();
  // Taken after the step, so it is the position the group wrote and not the one the box was
  // created with.
  Vec2 laidOut = b->rectTransform()->anchoredPosition;
  b->rectTransform()->anchoredPosition = laidOut + Vec2(30, 0);  // as a tween would move it
  // Three frames without a changed layout input must not pull the child back to its slot.
  f.h.Step(1.0f / 60, 3);
  EXPECT_EQ(b->rectTransform()->anchoredPosition, laidOut + Vec2(30, 0));
  // A size change above it moves its slot: now the layout places it again.
  a->rectTransform()->sizeDelta = {100, 150};
  f.h.Step();
  // A is now 150 high, so B's slot starts there. Its x is 0 again, which shows that the tween's
  // offset of 30 was overwritten too.
  EXPECT_EQ(FromTopLeft(b), Rect(0, 150, 200, 100));
  // A forced rebuild writes every value again.
  b->rectTransform()->anchoredPosition += Vec2(0, 5);
  // The slot itself has not changed since the last pass, so only a rebuild that skips the
  // comparison with earlier values puts B back.
  LayoutRebuilder::ForceRebuildLayoutImmediate(column->rectTransform());
  EXPECT_EQ(FromTopLeft(b), Rect(0, 150, 200, 100));
}

TEST(LayoutGroups, NestedGroupsAndWrappedTextHeights) {
  Fixture f;
  // The height of 0 has to be filled from the inside out: the text gives the label its height, the
  // label the item, and the item the outer box. Widths go the other way, and they must be known
  // first, because the wrapped height depends on the width.
  auto* outer = Box("Outer", f.canvas, {300, 0});
  auto* og = outer->AddComponent<VerticalLayoutGroup>();
  og->childForceExpandHeight = false;
  outer->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  auto* item = Box("Item", outer, {0, 0});
  auto* ig = item->AddComponent<VerticalLayoutGroup>();
  ig->padding = {0, 0, 10, 10};
  ig->childForceExpandHeight = false;
  auto* label = Box("Label", item, {0, 0});
  auto* text = label->AddComponent<Text>();
  text->fontSize = 20;
  text->SetText("aaaa bbbb cccc dddd eeee ffff gggg hhhh");  // words 40 wide, spaces 5
  f.h.Step();
  // The label is 300 wide: six words take 265 of it, the rest wraps.
  EXPECT_FLOAT_EQ(label->rectTransform()->rect().width, 300);
  // Six words take 6 x 40 + 5 x 5 = 265, and a seventh would need 310. That makes two lines of 24,
  // and the item adds its padding of 10 above and 10 below for 68.
  EXPECT_FLOAT_EQ(label->rectTransform()->rect().height, 48);
  EXPECT_FLOAT_EQ(item->rectTransform()->rect().height, 68);
  EXPECT_FLOAT_EQ(outer->rectTransform()->rect().height, 68);
  // A narrower outer box wraps the text to more lines and grows every level.
  outer->rectTransform()->sizeDelta.x = 100;
  f.h.Step();
  // Two words take 85 of the 100 and three would need 130, so eight words fill four lines.
  EXPECT_FLOAT_EQ(label->rectTransform()->rect().height, 4 * 24);  // two words a line
  EXPECT_FLOAT_EQ(outer->rectTransform()->rect().height, 4 * 24 + 20);
}

namespace {
// Counts the layout passes that reach the group.
template <typename Group>
struct Counting : Group {
  // Only the horizontal half is counted, so a pass over both axes adds one. The override must
  // still call the group's own method, or nothing would be placed.
  int passes = 0;
  void SetLayoutHorizontal() override {
    ++passes;
    Group::SetLayoutHorizontal();
  }
};

// Where every rectangle under `root` is, in its parent's space.
using Placement = std::pair<std::string, Rect>;
// Lists a parent before its children and siblings in their order, so two lists compare equal only
// if the order matches as well as the rectangles. Inactive children are not filtered out. The
// root's own rectangle is not in the list.
std::vector<Placement> Placements(GameObject* root) {
  std::vector<Placement> out;
  for (int i = 0; i < root->childCount(); ++i) {
    GameObject* c = root->GetChild(i);
    out.emplace_back(c->Path(), FromTopLeft(c));
    auto below = Placements(c);
    out.insert(out.end(), below.begin(), below.end());
  }
  return out;
}

// A column (sized to its rows) of rows, each an icon and a label.
struct ListScreen {
  Fixture f;
  GameObject* column;
  Counting<VerticalLayoutGroup>* columnGroup;
  std::vector<GameObject*> rows;
  std::vector<Counting<HorizontalLayoutGroup>*> rowGroups;
  std::vector<LayoutElement*> icons;
  std::vector<Text*> labels;
  GameObject* spacer;
  ListScreen() {
    uitest::RectSpec top;
    top.anchorMin = {0, 1};
    top.anchorMax = {1, 1};
    top.pivot = {0.5f, 1};
    // With anchors at both sides, -100 makes the column 100 narrower than the canvas, so a change
    // of the canvas width reaches the rows.
    top.size = {-100, 0};
    column = uitest::MakeRect("Column", f.canvas, top);
    columnGroup = column->AddComponent<Counting<VerticalLayoutGroup>>();
    columnGroup->childControlHeight = false;
    columnGroup->childForceExpandHeight = false;
    column->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 3; ++i) {
      // The column sets the row's width but leaves its height, so the 60 stays. With the spacer
      // the column is 3 x 60 + 40 = 220 high.
      auto* row = Box("Row" + std::to_string(i), column, {0, 60});
      auto* g = row->AddComponent<Counting<HorizontalLayoutGroup>>();
      g->childForceExpandWidth = false;
      auto* icon = Box("Icon", row, {0, 0})->AddComponent<LayoutElement>();
      icon->preferredWidthValue = 50;
      auto* label = Box("Label", row, {0, 0})->AddComponent<Text>();
      label->fontSize = 20;
      label->SetText("row " + std::to_string(i));
      rows.push_back(row);
      rowGroups.push_back(g);
      icons.push_back(icon);
      labels.push_back(label);
    }
    spacer = Box("Spacer", column, {0, 40});
  }
  // A sum over the column and its rows, so a repeated pass in any one of the four groups shows up.
  int Passes() const {
    int n = columnGroup->passes;
    for (auto* g : rowGroups) n += g->passes;
    return n;
  }
};
}  // namespace

TEST(LayoutGroups, OnlyChangedLayoutsAreLaidOutAgainAndEveryInputIsSeen) {
  struct Case {
    const char* what;
    std::function<void(ListScreen&)> change;
  } cases[] = {
      {"a label's text", [](ListScreen& s) { s.labels[1]->SetText("a much longer label than before"); }},
      {"a label's font size", [](ListScreen& s) { s.labels[0]->fontSize = 32; }},
      {"an element's preferred width", [](ListScreen& s) { s.icons[2]->preferredWidthValue = 90; }},
      {"a row's spacing", [](ListScreen& s) { s.rowGroups[0]->spacing = 15; }},
      {"the column's padding", [](ListScreen& s) { s.columnGroup->padding.top = 25; }},
      {"the own height of a child the column does not size", [](ListScreen& s) { s.spacer->rectTransform()->sizeDelta.y = 75; }},
      {"a hidden row", [](ListScreen& s) { s.rows[1]->SetActive(false); }},
      {"a row left out of the layout", [](ListScreen& s) { s.rows[0]->AddComponent<LayoutElement>()->ignoreLayout = true; }},
      {"a new row", [](ListScreen& s) { Box("Late", s.column, {0, 30})->rectTransform()->SetSiblingIndex(0); }},
      {"rows in another order", [](ListScreen& s) { s.rows[2]->rectTransform()->SetAsFirstSibling(); }},
      {"the screen's size", [](ListScreen& s) {
         // Matching the height keeps the scale when only the width changes, so the canvas itself
         // becomes narrower. Matching the width would scale the canvas instead and leave the
         // column's width in canvas units as it was.
         s.f.canvas->GetComponent<CanvasScaler>()->matchWidthOrHeight = 1;
         Screen::SetSize(700, 2400);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new screen for each case, so that one change cannot hide or cause the effect of another.
    ListScreen s;
    s.f.h.Step(1.0f / 60, 3);
    // The first three frames may lay out as often as they need; the next three must not add a
    // single pass.
    int settled = s.Passes();
    s.f.h.Step(1.0f / 60, 3);
    EXPECT_EQ(s.Passes(), settled) << "an unchanged layout is laid out again";
    std::vector<Placement> before = Placements(s.column);
    // Kept separately because Placements leaves out the column itself, and some changes may show
    // in its size.
    Rect columnBefore = s.column->rectTransform()->rect();

    c.change(s);
    // One frame only: the change has to be noticed and fully laid out within it.
    s.f.h.Step();
    std::vector<Placement> after = Placements(s.column);
    Rect columnAfter = s.column->rectTransform()->rect();
    // A case that moved nothing would pass the comparisons below without testing anything.
    EXPECT_TRUE(after != before || !(columnAfter == columnBefore)) << "the change moved nothing";
    // What the frame laid out is what a full forced pass gives.
    LayoutRebuilder::ForceRebuildLayoutImmediate(s.column->rectTransform());
    // The forced pass writes all values anew, so an input that the frame overlooked would show
    // here as a different rectangle.
    EXPECT_EQ(Placements(s.column), after);
    EXPECT_EQ(s.column->rectTransform()->rect(), columnAfter);
  }
}
