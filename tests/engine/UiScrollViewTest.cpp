#include <gtest/gtest.h>

#include "UiTestUtil.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;

namespace {

Vec2 At(float x, float y) { return {540 + x, 1200 + y}; }

// A 400 x 400 viewport over a column of ten 100-high rows.
struct ScrollFixture {
  testing_support::Harness h;
  ScrollRect* scroll;
  RectTransform* content;
  int clicks = 0;
  ScrollFixture(ScrollRect::MovementType movement) {
    Screen::SetSize(1080, 2400);
    auto* canvas = uitest::MakeCanvas();
    auto* view = uitest::MakeImage("Scroll", canvas, {}, {400, 400});
    view->AddComponent<RectMask2D>();
    uitest::RectSpec top;
    top.anchorMin = {0, 1};
    top.anchorMax = {1, 1};
    top.pivot = {0.5f, 1};
    top.size = {0, 0};
    auto* c = uitest::MakeRect("Content", view, top);
    auto* group = c->AddComponent<VerticalLayoutGroup>();
    group->childControlHeight = false;
    group->childForceExpandHeight = false;
    c->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 10; ++i) uitest::MakeButton("Row" + std::to_string(i), c, {}, {400, 100}, clicks);
    scroll = view->AddComponent<ScrollRect>();
    scroll->content = c->rectTransform();
    scroll->horizontal = false;
    scroll->movementType = movement;
    content = c->rectTransform();
    h.Step();
  }
  EventSystem& events() { return h.runtime().events(); }
  // Presses 30 below the viewport centre (on Row2 while the list is at its top) and drags
  // up by `dy` in steps, a frame between steps.
  void DragUp(float dy, int steps, bool release = true) {
    events().PointerDown(At(0, -30));
    events().PointerMove(At(0, -10));  // starts the drag
    for (int i = 1; i <= steps; ++i) {
      events().PointerMove(At(0, -10 + dy * i / steps));
      h.Step();
    }
    if (release) events().PointerUp(At(0, -10 + dy));
  }
};

}  // namespace

TEST(UiScrollView, DragMovesTheContentAndClampedStopsAtTheEnd) {
  ScrollFixture f(ScrollRect::MovementType::Clamped);
  EXPECT_FLOAT_EQ(f.content->rect().height, 1000);
  EXPECT_FLOAT_EQ(f.scroll->verticalNormalizedPosition(), 1);
  f.scroll->inertia = false;
  f.DragUp(300, 3);
  EXPECT_FLOAT_EQ(f.content->anchoredPosition.y, 300);
  EXPECT_NEAR(f.scroll->verticalNormalizedPosition(), 0.5f, 1e-5f);
  EXPECT_EQ(f.clicks, 0);  // the drag started on a row and clicked nothing
  f.DragUp(900, 3);
  EXPECT_FLOAT_EQ(f.content->anchoredPosition.y, 600);
  EXPECT_NEAR(f.scroll->verticalNormalizedPosition(), 0, 1e-5f);
  f.scroll->SetVerticalNormalizedPosition(1);
  EXPECT_NEAR(f.content->anchoredPosition.y, 0, 1e-3f);
  // A tap on a row still clicks it.
  f.events().Tap(At(0, 150));
  EXPECT_EQ(f.clicks, 1);
}

TEST(UiScrollView, ElasticContentSpringsBackAfterOverscrolling) {
  ScrollFixture f(ScrollRect::MovementType::Elastic);
  f.scroll->inertia = false;
  f.DragUp(800, 4, false);
  float stretched = f.content->anchoredPosition.y;
  EXPECT_GT(stretched, 600);  // past the end, but by less than the finger moved
  EXPECT_LT(stretched, 800);
  f.events().PointerUp(At(0, 790));
  f.h.Run(2.0);
  EXPECT_NEAR(f.content->anchoredPosition.y, 600, 1);
}

TEST(UiScrollView, InertiaCarriesTheContentOnAndSlowsIt) {
  ScrollFixture f(ScrollRect::MovementType::Clamped);
  std::vector<Vec2> changes;
  f.scroll->onValueChanged.AddListener([&](Vec2 v) { changes.push_back(v); });
  f.DragUp(120, 4);  // 30 a frame
  float released = f.content->anchoredPosition.y;
  float v0 = f.scroll->velocity().y;
  EXPECT_GT(v0, 0);
  f.h.Step();
  float after1 = f.content->anchoredPosition.y;
  EXPECT_GT(after1, released);
  f.h.Step();
  EXPECT_LT(f.scroll->velocity().y, v0);
  f.h.Run(5.0);
  EXPECT_EQ(f.scroll->velocity().y, 0);
  EXPECT_FALSE(changes.empty());
  // The time scale does not stop a scroll view.
  f.h.world().SetTimeScale(0);
  f.scroll->SetVelocity({0, -300});
  float before = f.content->anchoredPosition.y;
  f.h.Step();
  EXPECT_LT(f.content->anchoredPosition.y, before);
}

TEST(UiScrollView, ATriggerForReleasesOnARowDoesNotStopTheDrag) {
  ScrollFixture f(ScrollRect::MovementType::Clamped);
  f.scroll->inertia = false;
  auto* row = f.content->gameObject()->FindChild("Row2");
  auto* trigger = row->AddComponent<EventTrigger>();
  int ups = 0;
  trigger->AddListener(EventTriggerType::PointerUp, [&](PointerEventData&) { ++ups; });
  f.DragUp(200, 2);  // pressed on Row2
  EXPECT_FLOAT_EQ(f.content->anchoredPosition.y, 200);
  EXPECT_EQ(ups, 1);  // the row got its release when the drag took the press over
  f.scroll->SetVerticalNormalizedPosition(1);
  f.events().Tap(At(0, -50));
  EXPECT_EQ(ups, 2);
  // With a drag entry of its own the row takes the drag instead.
  trigger->AddListener(EventTriggerType::Drag, [](PointerEventData&) {});
  f.DragUp(200, 2);
  EXPECT_NEAR(f.content->anchoredPosition.y, 0, 1e-3f);
}
