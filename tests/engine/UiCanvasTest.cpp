#include <gtest/gtest.h>

#include "UiTestUtil.h"
#include "engine/ui/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransformUtility.h"

using namespace engine;
using uitest::MakeCanvas;
using uitest::MakeRect;
using uitest::RectSpec;

namespace {

void ExpectRect(const Rect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 1e-3f);
  EXPECT_NEAR(r.y, y, 1e-3f);
  EXPECT_NEAR(r.width, w, 1e-3f);
  EXPECT_NEAR(r.height, h, 1e-3f);
}

struct Nested {
  GameObject* canvas;
  RectTransform* panel;
  RectTransform* corner;
  RectTransform* bar;
};

// A panel inset from the canvas edges, a box in its upper-right corner and a bar across
// that box.
Nested BuildNested() {
  Nested n;
  n.canvas = MakeCanvas();
  RectSpec stretch;
  stretch.anchorMin = {0, 0};
  stretch.anchorMax = {1, 1};
  auto* panel = MakeRect("Panel", n.canvas, stretch)->rectTransform();
  panel->SetOffsetMin({40, 100});
  panel->SetOffsetMax({-40, -200});
  RectSpec corner;
  corner.anchorMin = corner.anchorMax = corner.pivot = {1, 1};
  corner.size = {200, 100};
  corner.position = {-10, -20};
  auto* box = MakeRect("Corner", panel->gameObject(), corner)->rectTransform();
  RectSpec bar;
  bar.anchorMin = {0, 0.5f};
  bar.anchorMax = {1, 0.5f};
  bar.size = {-20, 50};
  auto* b = MakeRect("Bar", box->gameObject(), bar)->rectTransform();
  n.panel = panel;
  n.corner = box;
  n.bar = b;
  return n;
}

}  // namespace

TEST(UiCanvas, NestedAnchorsGiveWorldRectanglesAtTwoScreenSizes) {
  testing_support::Harness h;
  Screen::SetSize(1080, 2400);
  Nested n = BuildNested();
  h.Step();
  // Reference resolution: canvas units are pixels.
  ExpectRect(n.canvas->rectTransform()->worldRect(), 0, 0, 1080, 2400);
  ExpectRect(n.panel->worldRect(), 40, 100, 1000, 2100);
  ExpectRect(n.corner->worldRect(), 830, 2080, 200, 100);
  ExpectRect(n.bar->worldRect(), 840, 2105, 180, 50);

  // A shorter screen of the same width: the canvas keeps its width and loses height, so the
  // bottom-anchored panel edge stays and the top-anchored box moves down.
  Screen::SetSize(1080, 1920);
  h.Step();
  ExpectRect(n.canvas->rectTransform()->worldRect(), 0, 0, 1080, 1920);
  ExpectRect(n.panel->worldRect(), 40, 100, 1000, 1620);
  ExpectRect(n.corner->worldRect(), 830, 1600, 200, 100);
  ExpectRect(n.bar->worldRect(), 840, 1625, 180, 50);

  // Half the reference size: everything in screen pixels is halved.
  Screen::SetSize(540, 1200);
  h.Step();
  EXPECT_FLOAT_EQ(n.canvas->GetComponent<Canvas>()->scaleFactor(), 0.5f);
  ExpectRect(n.canvas->rectTransform()->rect(), -540, -1200, 1080, 2400);
  ExpectRect(n.corner->worldRect(), 415, 1040, 100, 50);
}

TEST(UiCanvas, ScalerMatchModesAndMultipliedReference) {
  testing_support::Harness h;
  auto* canvas = MakeCanvas();
  auto* scaler = canvas->GetComponent<CanvasScaler>();
  Screen::SetSize(1536, 2048);
  struct Case {
    CanvasScaler::ScreenMatchMode mode;
    float match;
    float expected;
  };
  const Case cases[] = {
      {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0, 1536.0f / 1080},
      {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 1, 2048.0f / 2400},
      {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.5f, std::sqrt(1536.0f / 1080 * 2048.0f / 2400)},
      {CanvasScaler::ScreenMatchMode::Expand, 0, 2048.0f / 2400},
      {CanvasScaler::ScreenMatchMode::Shrink, 0, 1536.0f / 1080},
  };
  for (const Case& c : cases) {
    scaler->screenMatchMode = c.mode;
    scaler->matchWidthOrHeight = c.match;
    EXPECT_NEAR(scaler->ComputeScaleFactor(), c.expected, 1e-4f);
  }
  // A tablet multiplies the reference resolution: the canvas gets that much more room.
  scaler->screenMatchMode = CanvasScaler::ScreenMatchMode::MatchWidthOrHeight;
  scaler->matchWidthOrHeight = 0;
  scaler->referenceResolution = {1080 * 1.6f, 2400 * 1.6f};
  Canvas::ForceUpdateCanvases();
  EXPECT_NEAR(canvas->rectTransform()->rect().width, 1728, 1e-2f);
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
  scaler->scaleFactor = 2;
  Canvas::ForceUpdateCanvases();
  EXPECT_NEAR(canvas->rectTransform()->rect().width, 768, 1e-3f);
}

TEST(UiCanvas, CameraCanvasMapsTheSameScreenPixelsAsAnOverlay) {
  testing_support::Harness h;
  Screen::SetSize(1080, 2400);
  auto* camObj = GameObject::Create("Main Camera");
  camObj->transform()->SetLocalPosition({3, -2, -10});
  auto* cam = camObj->AddComponent<Camera>();
  cam->orthographicSize = 8;
  EXPECT_EQ(Camera::main(), cam);

  Nested overlay = BuildNested();
  Nested viaCamera = BuildNested();
  auto* c = viaCamera.canvas->GetComponent<Canvas>();
  c->renderMode = RenderMode::ScreenSpaceCamera;
  c->worldCamera = cam;
  c->planeDistance = 10;
  Canvas::ForceUpdateCanvases();

  // The canvas fills the camera's view: 16 world units high.
  EXPECT_NEAR(viaCamera.canvas->rectTransform()->worldRect().height, 16, 1e-4f);
  Vec3 corners[4], oc[4];
  viaCamera.corner->GetWorldCorners(corners);
  overlay.corner->GetWorldCorners(oc);
  for (int i = 0; i < 4; ++i) {
    Vec2 s = RectTransformUtility::WorldToScreenPoint(cam, corners[i]);
    EXPECT_NEAR(s.x, oc[i].x, 1e-2f);
    EXPECT_NEAR(s.y, oc[i].y, 1e-2f);
  }
  // Screen point to a local point of the rectangle, and back.
  Vec2 local;
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(viaCamera.corner, {930, 2130}, cam, local));
  EXPECT_NEAR(local.x, -100, 1e-2f);  // pivot at the upper right: the centre is (-100, -50)
  EXPECT_NEAR(local.y, -50, 1e-2f);
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(viaCamera.corner, {930, 2130}, cam));
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(viaCamera.corner, {800, 2130}, cam));
}

TEST(UiCanvas, WorldPointThroughMainCameraToALocalPoint) {
  testing_support::Harness h;
  Screen::SetSize(1080, 1920);
  auto* cam = GameObject::Create("Cam")->AddComponent<Camera>();
  cam->isMain = true;
  cam->orthographicSize = 9.6f;  // 1 world unit = 100 pixels
  cam->transform()->SetLocalPosition({0, 0, -10});
  EXPECT_EQ(Camera::main(), cam);

  Vec3 screen = cam->WorldToScreenPoint({1.5f, -2, 0});
  EXPECT_NEAR(screen.x, 540 + 150, 1e-3f);
  EXPECT_NEAR(screen.y, 960 - 200, 1e-3f);
  EXPECT_NEAR(screen.z, 10, 1e-5f);
  Vec3 back = cam->ScreenToWorldPoint(screen);
  EXPECT_NEAR(back.x, 1.5f, 1e-4f);
  EXPECT_NEAR(back.y, -2, 1e-4f);

  // An overlay rectangle of the screen: the local point of the projected world point.
  auto* canvas = MakeCanvas();
  canvas->GetComponent<CanvasScaler>()->referenceResolution = {1080, 1920};
  RectSpec full;
  full.anchorMin = {0, 0};
  full.anchorMax = {1, 1};
  full.size = {0, 0};
  auto* area = MakeRect("Area", canvas, full)->rectTransform();
  Canvas::ForceUpdateCanvases();
  Vec2 local;
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(area, screen.xy(), nullptr, local));
  EXPECT_NEAR(local.x, 150, 1e-3f);
  EXPECT_NEAR(local.y, -200, 1e-3f);

  // A rectangle scaled to nothing has no local point.
  area->SetLocalScale({0, 0, 1});
  EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(area, screen.xy(), nullptr, local));
  EXPECT_EQ(local, Vec2(0, 0));

  // Without a flagged camera or a "Main Camera" object there is no main camera.
  cam->isMain = false;
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST(UiCanvas, DrawOrderFollowsSortingOrderThenSiblings) {
  testing_support::Harness h;
  auto* high = MakeCanvas("High", 5);
  auto* low = MakeCanvas("Low", 0);
  auto* a = uitest::MakeImage("A", low, {}, {10, 10});
  auto* b = uitest::MakeImage("B", low, {}, {10, 10});
  auto* child = uitest::MakeImage("BChild", b, {}, {10, 10});
  auto* top = uitest::MakeImage("Top", high, {}, {10, 10});
  // A nested canvas that sorts on its own draws above everything of order 5.
  auto* popup = uitest::MakeRect("Popup", low);
  auto* pc = popup->AddComponent<Canvas>();
  pc->overrideSorting = true;
  pc->sortingOrder = 9;
  auto* popImg = uitest::MakeImage("PopImg", popup, {}, {10, 10});
  auto* hidden = uitest::MakeImage("Hidden", low, {}, {10, 10});
  hidden->SetActive(false);

  std::vector<UiDrawItem> items;
  CollectUiDrawList(items);
  std::vector<std::string> names;
  for (auto& it : items) names.push_back(it.graphic->gameObject()->name());
  EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "BChild", "Top", "PopImg"}));
  EXPECT_EQ(items[4].canvas, pc);
  (void)a;
  (void)child;
  (void)top;
  (void)popImg;

  // Moving B first among its siblings draws it (and its child) before A.
  b->SetAsFirstSibling();
  CollectUiDrawList(items);
  EXPECT_EQ(items[0].graphic->gameObject()->name(), "B");
  EXPECT_EQ(items[1].graphic->gameObject()->name(), "BChild");
}

TEST(UiCanvas, CanvasGroupAlphaMultipliesAndIgnoreParentGroupsRestarts) {
  testing_support::Harness h;
  auto* canvas = MakeCanvas();
  auto* outer = uitest::MakeRect("Outer", canvas);
  outer->AddComponent<CanvasGroup>()->alpha = 0.5f;
  auto* inner = uitest::MakeRect("Inner", outer);
  auto* innerGroup = inner->AddComponent<CanvasGroup>();
  innerGroup->alpha = 0.4f;
  auto* img = uitest::MakeImage("Img", inner, {}, {10, 10})->GetComponent<Image>();
  img->color = {1, 0, 0, 0.5f};
  EXPECT_NEAR(img->groupAlpha(), 0.2f, 1e-6f);
  EXPECT_NEAR(img->drawColor().a, 0.1f, 1e-6f);
  std::vector<UiDrawItem> items;
  CollectUiDrawList(items);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_NEAR(items[0].alpha, 0.2f, 1e-6f);

  innerGroup->ignoreParentGroups = true;
  EXPECT_NEAR(img->groupAlpha(), 0.4f, 1e-6f);
  innerGroup->SetEnabled(false);
  EXPECT_NEAR(img->groupAlpha(), 0.5f, 1e-6f);
}
