#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "UiTestUtil.h"
#include "engine/assets/Instantiate.h"
#include "engine/host/ScriptRunner.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/RectMask2D.h"

using namespace engine;
using uitest::MakeButton;
using uitest::MakeCanvas;
using uitest::MakeImage;

namespace {

// Records every pointer event it receives, with the delta it came with.
class PointerProbe : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IPointerEnterHandler,
                     public IPointerExitHandler {
 public:
  std::vector<std::string> log;
  std::vector<Vec2> deltas;
  bool useClick = false;
  void Note(const char* what, PointerEventData& e) {
    log.push_back(what);
    deltas.push_back(e.delta);
  }
  void OnPointerDown(PointerEventData& e) override { Note("down", e); }
  void OnPointerUp(PointerEventData& e) override { Note("up", e); }
  void OnPointerClick(PointerEventData& e) override {
    Note("click", e);
    if (useClick) e.Use();
  }
  void OnBeginDrag(PointerEventData& e) override { Note("begin", e); }
  void OnDrag(PointerEventData& e) override { Note("drag", e); }
  void OnEndDrag(PointerEventData& e) override { Note("end", e); }
  void OnPointerEnter(PointerEventData& e) override { Note("enter", e); }
  void OnPointerExit(PointerEventData& e) override { Note("exit", e); }
};

struct Fixture {
  testing_support::Harness h;
  GameObject* canvas;
  EventSystem& events;
  Fixture() : canvas((Screen::SetSize(1080, 2400), MakeCanvas())), events(h.runtime().events()) {}
};

// Screen point of a canvas point given relative to the canvas centre (the screen is at the
// reference resolution, so canvas units are pixels).
Vec2 At(float x, float y) { return {540 + x, 1200 + y}; }

}  // namespace

TEST(PointerEvents, ClickReachesTheTopmostButtonOnly) {
  Fixture f;
  int below = 0, above = 0;
  MakeButton("Below", f.canvas, {0, 0}, {300, 120}, below);
  MakeButton("Above", f.canvas, {50, 0}, {300, 120}, above);
  f.events.Tap(At(100, 0));  // where both overlap: the later sibling is on top
  EXPECT_EQ(above, 1);
  EXPECT_EQ(below, 0);
  f.events.Tap(At(-130, 0));  // only the lower one is here
  EXPECT_EQ(below, 1);
  EXPECT_EQ(above, 1);
  f.events.Tap(At(400, 400));  // nothing at all
  EXPECT_EQ(below + above, 2);
}

TEST(PointerEvents, TapByPathPressesThroughTheEventSystem) {
  Fixture f;
  int clicks = 0;
  Button* button = MakeButton("Button", f.canvas, {0, -300}, {200, 100}, clicks);
  // A panel on a canvas of higher order covers the button.
  auto* top = MakeCanvas("Top", 10);
  auto* cover = MakeImage("Cover", top, {0, -300}, {600, 600});
  EXPECT_TRUE(f.h.Tap("Canvas/Button"));
  EXPECT_EQ(clicks, 0);
  // Without raycasts on the cover the tap gets through.
  cover->GetComponent<Image>()->raycastTarget = false;
  EXPECT_TRUE(f.h.Tap("Canvas/Button"));
  EXPECT_EQ(clicks, 1);
  // A canvas group that lets rays through does the same; one that disables interaction
  // stops the button from reacting.
  cover->GetComponent<Image>()->raycastTarget = true;
  cover->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  EXPECT_TRUE(f.h.Tap("Canvas/Button"));
  EXPECT_EQ(clicks, 2);
  button->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
  EXPECT_TRUE(f.h.Tap("Canvas/Button"));
  EXPECT_EQ(clicks, 2);
  EXPECT_FALSE(f.h.Tap("Canvas/Missing"));
}

TEST(PointerEvents, AnObjectOnItsWayOutTakesNoMoreClicks) {
  Fixture f;
  int clicks = 0;
  GameObject* panel = uitest::MakeImage("Panel", f.canvas, {0, 0}, {600, 300});
  MakeButton("Button", panel, {0, 0}, {300, 120}, clicks);
  ASSERT_TRUE(f.h.Tap("Canvas/Panel/Button"));
  EXPECT_EQ(clicks, 1);
  // Destroyed earlier in the frame: still found by path until the frame ends, yet neither a
  // tap by path, nor a pointer, nor a direct click reaches its button.
  GameObject::Destroy(panel);
  ASSERT_NE(GameObject::Find("Canvas/Panel/Button"), nullptr);
  EXPECT_TRUE(f.h.Tap("Canvas/Panel/Button")) << "a tap on a departing object is dropped, not refused";
  f.events.Tap(At(0, 0));
  EXPECT_FALSE(EventSystem::DirectClick(GameObject::Find("Canvas/Panel/Button")));
  EXPECT_EQ(clicks, 1);
}

TEST(PointerEvents, DragDeliversBeginDragEndWithDeltas) {
  Fixture f;
  auto* area = MakeImage("Area", f.canvas, {0, 0}, {800, 800});
  auto* probe = area->AddComponent<PointerProbe>();
  f.events.PointerDown(At(0, 0));
  f.events.PointerMove(At(0, 6));  // below the 10-pixel threshold: not a drag yet
  f.events.PointerMove(At(0, 20));
  f.events.PointerMove(At(30, 20));
  f.events.PointerUp(At(30, 20));
  std::vector<std::string> expected{"enter", "down", "begin", "drag", "drag", "up", "end", "exit"};
  EXPECT_EQ(probe->log, expected);
  EXPECT_EQ(probe->deltas[2], Vec2(0, 14));  // the begin comes with the move that crossed
  EXPECT_EQ(probe->deltas[3], Vec2(0, 14));
  EXPECT_EQ(probe->deltas[4], Vec2(30, 0));
  // A drag is no click.
  EXPECT_EQ(std::count(probe->log.begin(), probe->log.end(), "click"), 0);
}

TEST(PointerEvents, DraggingAParentCancelsTheClickOfTheButtonPressed) {
  Fixture f;
  auto* list = MakeImage("List", f.canvas, {0, 0}, {800, 800});
  auto* probe = list->AddComponent<PointerProbe>();
  int clicks = 0;
  auto* button = MakeButton("Row", list, {0, 0}, {400, 100}, clicks);
  f.events.PointerDown(At(0, 0));
  EXPECT_TRUE(button->isPointerDown());
  f.events.PointerMove(At(0, 40));
  EXPECT_FALSE(button->isPointerDown());  // it got its release when the drag began
  f.events.PointerMove(At(0, 0));
  f.events.PointerUp(At(0, 0));
  EXPECT_EQ(clicks, 0);
  EXPECT_NE(std::find(probe->log.begin(), probe->log.end(), "begin"), probe->log.end());
  EXPECT_NE(std::find(probe->log.begin(), probe->log.end(), "end"), probe->log.end());
  // Without a drag the same press clicks.
  f.events.Tap(At(0, 0));
  EXPECT_EQ(clicks, 1);
}

TEST(PointerEvents, EventsBubbleToTheNearestHandlerAndStopWhenUsed) {
  Fixture f;
  auto* parent = MakeImage("Parent", f.canvas, {0, 0}, {600, 600});
  auto* parentProbe = parent->AddComponent<PointerProbe>();
  auto* middle = uitest::MakeRect("Middle", parent);
  auto* first = middle->AddComponent<PointerProbe>();
  auto* second = middle->AddComponent<PointerProbe>();
  MakeImage("Leaf", middle, {0, 0}, {100, 100});  // the raycast target, without handlers
  f.events.Tap(At(0, 0));
  // Both handlers of the nearest object get the click; the parent does not.
  EXPECT_EQ(std::count(first->log.begin(), first->log.end(), "click"), 1);
  EXPECT_EQ(std::count(second->log.begin(), second->log.end(), "click"), 1);
  EXPECT_EQ(std::count(parentProbe->log.begin(), parentProbe->log.end(), "click"), 0);
  // The first handler marks the click used: the second one is skipped.
  first->useClick = true;
  f.events.Tap(At(0, 0));
  EXPECT_EQ(std::count(first->log.begin(), first->log.end(), "click"), 2);
  EXPECT_EQ(std::count(second->log.begin(), second->log.end(), "click"), 1);
  // Where only the parent's own image is hit, the parent handles it.
  f.events.Tap(At(250, 250));
  EXPECT_EQ(std::count(parentProbe->log.begin(), parentProbe->log.end(), "click"), 1);
}

TEST(PointerEvents, PressAndReleaseOnDifferentButtonsClicksNeither) {
  Fixture f;
  int a = 0, b = 0;
  MakeButton("A", f.canvas, {-200, 0}, {150, 100}, a);
  MakeButton("B", f.canvas, {200, 0}, {150, 100}, b);
  auto& es = f.events;
  es.pixelDragThreshold = 1000;  // keep it a press, not a drag
  es.PointerDown(At(-200, 0));
  es.PointerMove(At(200, 0));
  es.PointerUp(At(200, 0));
  EXPECT_EQ(a + b, 0);
}

TEST(PointerEvents, MoveSendsEnterAndExitAlongTheHierarchy) {
  Fixture f;
  auto* left = MakeImage("Left", f.canvas, {-200, 0}, {150, 150});
  auto* right = MakeImage("Right", f.canvas, {200, 0}, {150, 150});
  auto* lp = left->AddComponent<PointerProbe>();
  auto* rp = right->AddComponent<PointerProbe>();
  auto* canvasProbe = f.canvas->AddComponent<PointerProbe>();
  f.events.PointerMove(At(-200, 0));
  f.events.PointerMove(At(200, 0));
  f.events.PointerMove(At(500, 1000));
  EXPECT_EQ(lp->log, (std::vector<std::string>{"enter", "exit"}));
  EXPECT_EQ(rp->log, (std::vector<std::string>{"enter", "exit"}));
  // The canvas, common to both, is entered once and left when the pointer leaves both.
  EXPECT_EQ(canvasProbe->log, (std::vector<std::string>{"enter", "exit"}));
  EXPECT_EQ(f.events.PointerEnterOf(0), nullptr);
}

TEST(PointerEvents, MaskClipsRaycasts) {
  Fixture f;
  auto* viewport = uitest::MakeRect("Viewport", f.canvas);
  viewport->rectTransform()->sizeDelta = {200, 200};
  auto* mask = viewport->AddComponent<RectMask2D>();
  int inside = 0;
  MakeButton("Wide", viewport, {0, 0}, {600, 100}, inside);
  f.events.Tap(At(250, 0));  // on the button, outside the mask
  EXPECT_EQ(inside, 0);
  f.events.Tap(At(90, 0));
  EXPECT_EQ(inside, 1);
  mask->padding = {0, 0, 50, 0};  // right edge pulled in by 50
  f.events.Tap(At(90, 0));
  EXPECT_EQ(inside, 1);
  std::vector<UiDrawItem> items;
  CollectUiDrawList(items);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_TRUE(items[0].clipped);
  EXPECT_EQ(items[0].clipRect, Rect(440, 1100, 150, 200));
}

TEST(PointerEvents, EventTriggerEntriesFromATemplate) {
  Fixture f;
  int ups = 0;
  auto* canvas = f.canvas;
  auto doc = nlohmann::json::parse(R"({
    "name": "Guided", "rect": {"sizeDelta": [200, 200]},
    "components": [
      {"type": "Image"},
      {"type": "EventTrigger", "fields": {"triggers": [
        {"eventID": "PointerUp", "callback": [{"target": "Label", "component": "Text", "method": "SetText", "arg": "up"}]},
        {"eventID": 4, "callback": []}
      ]}}
    ],
    "children": [{"name": "Label", "rect": {}, "components": [{"type": "Text"}]}]
  })");
  std::vector<std::string> errors;
  InstantiateOptions opt;
  opt.errors = &errors;
  GameObject* g = Instantiate(doc, canvas, opt);
  ASSERT_TRUE(errors.empty()) << errors.front();
  auto* trigger = g->GetComponent<EventTrigger>();
  ASSERT_EQ(trigger->triggers.size(), 2u);
  int id = trigger->AddListener(EventTriggerType::PointerUp, [&](PointerEventData&) { ++ups; });
  f.events.Tap(At(0, 0));
  EXPECT_EQ(ups, 1);
  EXPECT_EQ(f.h.Text("Canvas/Guided/Label"), "up");
  trigger->RemoveListener(EventTriggerType::PointerUp, id);
  f.events.Tap(At(0, 0));
  EXPECT_EQ(ups, 1);
}

TEST(PointerEvents, ScriptTapOfAnObjectOutsideTheUiClicksItDirectly) {
  Fixture f;
  auto* plain = GameObject::Create("Plain");
  auto* probe = plain->AddComponent<PointerProbe>();
  EXPECT_TRUE(f.h.Tap("Plain"));
  EXPECT_EQ(probe->log, (std::vector<std::string>{"click"}));
}

TEST(PointerEvents, ScriptTapOfACoveredButtonDoesNotClickIt) {
  Fixture f;
  int clicks = 0;
  MakeButton("Start", f.canvas, {0, 0}, {200, 100}, clicks);
  auto* popup = MakeImage("Popup", f.canvas, {0, 0}, {500, 500});
  ScriptRunner script;
  std::ostringstream out;
  script.SetOutput(&out);
  script.LoadText("tap Canvas/Start\nframes 1\n");
  script.BeforeFrame(1.0f / 60);
  f.h.Step();
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(script.errorCount(), 0);
  popup->SetActive(false);
  script.LoadText("tap Canvas/Start\n");
  script.BeforeFrame(1.0f / 60);
  EXPECT_EQ(clicks, 1);
}

TEST(PointerEvents, ButtonsOnACameraCanvasAreHitThroughTheCamera) {
  Fixture f;
  auto* cam = GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
  cam->transform()->SetLocalPosition({50, 20, -10});
  cam->orthographicSize = 6;
  auto* c = f.canvas->GetComponent<Canvas>();
  c->renderMode = RenderMode::ScreenSpaceCamera;
  c->worldCamera = cam;
  int clicks = 0;
  MakeButton("Far", f.canvas, {300, -600}, {100, 100}, clicks);
  EXPECT_TRUE(f.h.Tap("Canvas/Far"));
  EXPECT_EQ(clicks, 1);
  f.events.Tap(At(300, -600));
  EXPECT_EQ(clicks, 2);
  f.events.Tap(At(300, -500));
  EXPECT_EQ(clicks, 2);
}

namespace {
// Draws nothing; only catches pointer rays (a full-screen catcher).
class HitOnly : public MaskableGraphic {
 protected:
  void OnPopulateMesh(VertexHelper& vh) override { vh.Clear(); }
};
}  // namespace

TEST(PointerEvents, AGraphicWithoutAMeshStillCatchesTheRay) {
  Fixture f;
  int clicks = 0;
  MakeButton("Under", f.canvas, {0, 0}, {200, 200}, clicks);
  auto* catcher = uitest::MakeRect("Catcher", f.canvas);
  catcher->rectTransform()->sizeDelta = {1080, 2400};
  auto* hit = catcher->AddComponent<HitOnly>();
  EXPECT_EQ(hit->mesh().vertexCount(), 0);
  f.events.Tap(At(0, 0));
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(f.events.RaycastTop(At(0, 0)), catcher);
  hit->SetEnabled(false);
  f.events.Tap(At(0, 0));
  EXPECT_EQ(clicks, 1);
}
