/*
 * Tests dragging a stack of layers inside a viewport: direct steps, swipes that fling, presses,
 * and moves to a set position. The tests share one set of three layers, call the addin's handlers
 * themselves and then step frames of 1/60 s so that flings and animated moves can advance. They
 * judge mainly by the main layer's anchored position. Dragging, flinging and animated moves act on
 * the same layers, so some tests start one while another is running.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiWorld.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "ui/LayerMoveDragAddin.h"

namespace ui_test {
namespace {

using engine::GameObject;
using engine::Vec2;

// A 400 x 400 viewport over two background layers (rates 0.25 and 0.5) and a 1000 x 1000 main
// layer, which moves within -300 .. 300 on both axes.
class LayerDrag : public UiWorld {
 protected:
  LayerDrag() {
    GameObject* view = GameObject::Create("View", Obj("Canvas"), true);
    view->rectTransform()->sizeDelta = {400, 400};
    auto layer = [&](const char* name, float size) {
      auto* rt = GameObject::Create(name, view, true)->rectTransform();
      rt->sizeDelta = {size, size};
      return rt;
    };
    far_ = layer("Far", 600);
    near_ = layer("Near", 800);
    main_ = layer("Main", 1000);
    drag = view->AddComponent<LayerMoveDragAddin>();
    // The last entry is the main layer; the rates belong to the entries before it, in the same
    // order.
    drag->layerList = {far_, near_, main_};
    drag->layerMoveScale = {0.25f, 0.5f};
    // The component starts in this frame and reads the viewport's size then, so sizeDelta has to
    // be set by now.
    h.Step(kFrame, 1);
  }
  // Undoes the scale of 0 that one test sets, even if that test ends early.
  ~LayerDrag() override { engine::Time::SetTimeScale(1); }

  // The tests leave delta at zero, so the movement they expect comes from the change of position
  // alone.
  engine::PointerEventData At(Vec2 pos, Vec2 delta = {0, 0}) {
    engine::PointerEventData e;
    e.position = pos;
    e.delta = delta;
    return e;
  }
  Vec2 Main() const { return main_->anchoredPosition; }
  Vec2 Far() const { return far_->anchoredPosition; }
  Vec2 Near() const { return near_->anchoredPosition; }

  LayerMoveDragAddin* drag = nullptr;
  engine::RectTransform *far_ = nullptr, *near_ = nullptr, *main_ = nullptr;
};

TEST_F(LayerDrag, TheViewportSizeIsTakenWhenItStarts) {
  EXPECT_FLOAT_EQ(drag->myWidth, 400);
  EXPECT_FLOAT_EQ(drag->myHeight, 400);
  EXPECT_EQ(drag->GetMainLayer(), main_->gameObject());
}

TEST_F(LayerDrag, TheMainLayerStopsAtAnEdgeAndTheOthersStopOnThatAxis) {
  struct Step {
    Vec2 by, main, farL, nearL;
  };
  // The rows build on each other, so their order matters. On an axis where the main layer is
  // stopped, the others lose the whole step and not just the excess: in the second row it still
  // goes from 250 to 300, yet Far stays at 62.5 instead of reaching 75.
  const Step steps[] = {
      {{250, 0}, {250, 0}, {62.5f, 0}, {125, 0}},
      // Past the right edge: the main layer stops at 300, the others stay on x.
      {{100, 40}, {300, 40}, {62.5f, 10}, {125, 20}},
      {{10, 0}, {300, 40}, {62.5f, 10}, {125, 20}},
      // Past the bottom edge on y while x moves freely.
      {{-100, -500}, {200, -300}, {37.5f, 10}, {75, 20}},
      {{-600, 0}, {-300, -300}, {37.5f, 10}, {75, 20}},
  };
  for (const Step& s : steps) {
    drag->DragMove(s.by);
    EXPECT_EQ(Main(), s.main) << s.by.x << "," << s.by.y;
    EXPECT_EQ(Far(), s.farL) << s.by.x << "," << s.by.y;
    EXPECT_EQ(Near(), s.nearL) << s.by.x << "," << s.by.y;
  }
}

TEST_F(LayerDrag, AQuickSwipeFlingsAndDecaysUntilBothAxesAreBelowOne) {
  auto down = At({0, 0});
  drag->OnBeginDrag(down);
  h.Step(kFrame, 1);
  auto e = At({30, 3});
  drag->OnDrag(e);  // one frame after the press: velocity (30, 3) x (1/60) x 8 / 0.5
  EXPECT_NEAR(drag->distanceX, 8, 1e-4);
  EXPECT_NEAR(drag->distanceY, 0.8f, 1e-4);
  EXPECT_NEAR(Main().x, 24, 1e-4);
  drag->OnEndDrag(e);
  EXPECT_TRUE(drag->isDrag);
  // The velocity shrinks to 0.9 of itself before the layer moves, so the first fling frame adds
  // 7.2 and not 8.
  h.Step(kFrame, 1);
  EXPECT_NEAR(Main().x, 24 + 7.2f, 1e-3);
  // The y velocity is below 1 already, but it moves while x still flings.
  EXPECT_NEAR(Main().y, 2.4f + 0.72f, 1e-3);
  h.Step(kFrame, 1);
  EXPECT_NEAR(Main().x, 24 + 7.2f + 6.48f, 1e-3);
  h.Step(kFrame, 40);
  EXPECT_FALSE(drag->isDrag);
  EXPECT_EQ(drag->distanceX, 0);
  EXPECT_EQ(drag->distanceY, 0);
  // 8 x 0.9^n for n = 1 .. 19: the 20th is below 1 and stops the fling.
  double sum = 0;
  // The sum is about 62.3, so the layer ends near 86.3, well short of the edge at 300 that would
  // cut the fling off.
  for (int n = 1; n <= 19; ++n) sum += 8 * std::pow(0.9, n);
  EXPECT_NEAR(Main().x, 24 + sum, 0.01);
}

TEST_F(LayerDrag, ADragOfAThirdOfASecondStopsDeadOnRelease) {
  auto down = At({0, 0});
  drag->OnPointerDown(down);
  // 20 frames put a third of a second between press and move, against one frame in the swipe test,
  // and the release then leaves no fling.
  h.Step(kFrame, 20);
  auto move = At({30, 0});
  drag->OnPointerMove(move);
  const Vec2 released = Main();
  drag->OnPointerUp(move);
  h.Step(kFrame, 10);
  EXPECT_EQ(Main(), released);
  EXPECT_FALSE(drag->isDrag);
  // Without the pointer held, moves do nothing.
  auto later = At({90, 0});
  drag->OnPointerMove(later);
  EXPECT_EQ(Main(), released);
}

TEST_F(LayerDrag, APressStopsAFling) {
  // Sets the fling up by hand: it needs both a velocity and the flag.
  drag->distanceX = 50;
  drag->isDrag = true;
  h.Step(kFrame, 1);
  const Vec2 at = Main();
  EXPECT_GT(at.x, 0);
  auto down = At({0, 0});
  drag->OnBeginDrag(down);
  h.Step(kFrame, 5);
  EXPECT_EQ(Main(), at);
}

TEST_F(LayerDrag, AMoveWithTimeZeroJumpsAndDoesNotCallBack) {
  int calls = 0;
  drag->SetLayerToPosition({100, 50}, 0, [&] { ++calls; });
  EXPECT_EQ(Main(), (Vec2{100, 50}));
  EXPECT_EQ(Far(), (Vec2{25, 12.5f}));
  h.Step(kFrame, 30);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(drag->isMoveAniam);
}

TEST_F(LayerDrag, AnAnimatedMoveSnapsOntoTheTargetAndCallsBackOnce) {
  int calls = 0;
  drag->SetLayerToPosition({200, 100}, 0.5f, [&] { ++calls; });
  h.Step(kFrame, 1);
  // The first frame moves at the first distance per 0.5 s.
  EXPECT_NEAR(Main().x, 200.0f / 30, 1e-3);
  EXPECT_NEAR(Main().y, 100.0f / 30, 1e-3);
  h.Step(kFrame, 300);
  EXPECT_EQ(Main(), (Vec2{200, 100}));
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(drag->isMoveAniam);
}

TEST_F(LayerDrag, LookingAtAPointBringsItToTheCentre) {
  int calls = 0;
  drag->LookAtToPosistion({-120, 80}, 0.2f, [&] { ++calls; });
  h.Step(kFrame, 300);
  // The layer goes to the negative of the point: what lies at (-120, 80) on it reaches the middle
  // once the layer has moved by (120, -80).
  EXPECT_EQ(Main(), (Vec2{120, -80}));
  EXPECT_EQ(calls, 1);
}

TEST_F(LayerDrag, ADragStepCancelsAnAnimatedMove) {
  int calls = 0;
  drag->SetLayerToPosition({200, 0}, 1, [&] { ++calls; });
  h.Step(kFrame, 3);
  auto down = At({0, 0});
  drag->OnBeginDrag(down);
  auto step = At({50, 0});
  const Vec2 before = Main();
  drag->OnDrag(step);  // cancels only: no move
  EXPECT_EQ(Main(), before);
  EXPECT_FALSE(drag->isMoveAniam);
  drag->OnEndDrag(step);
  // 5 s is far longer than the 1 s move, so a move or callback that outlived the cancel would show
  // here.
  h.Step(kFrame, 300);
  EXPECT_EQ(Main(), before);
  EXPECT_EQ(calls, 0);
}

TEST_F(LayerDrag, ATargetOutsideTheRangeIsNeverReached) {
  int calls = 0;
  drag->SetLayerToPosition({800, 0}, 0.5f, [&] { ++calls; });
  h.Step(kFrame, 600);
  // The layer stops at its edge, 300, and so never arrives at 800. The move stays active and the
  // callback never comes, so a caller that waits for it must pass a target within the range.
  EXPECT_EQ(Main(), (Vec2{300, 0}));
  EXPECT_TRUE(drag->isMoveAniam);
  EXPECT_EQ(calls, 0);
}

TEST_F(LayerDrag, NothingMovesWhileTimeStandsStill) {
  drag->SetLayerToPosition({200, 0}, 0.5f, {});
  h.Step(kFrame, 2);
  engine::Time::SetTimeScale(0);
  const Vec2 at = Main();
  h.Step(kFrame, 60);
  EXPECT_EQ(Main(), at);
}

}  // namespace
}  // namespace ui_test
