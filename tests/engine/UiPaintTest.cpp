/*
 * Paints small canvases with a software renderer and checks the pixels that come out. A test
 * builds objects under the canvas, steps the runtime to lay out and paint a frame, then reads that
 * frame back and samples it. Expected pixels come from one conversion: a layout offset divided by
 * four, added to the screen centre (135, 300), with y growing upwards. The last two tests leave
 * the software target out: one reads what the headless renderer records, the other sends pointer
 * events to a button.
 */
#include <gtest/gtest.h>

#include "SoftwareTarget.h"
#include "UiTestUtil.h"
#include "engine/ui/Input.h"
#include "engine/render/BlurService.h"
#include "engine/render/null/HeadlessRenderer.h"
#include "engine/render/Placeholder.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/UiPainter.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "support/Harness.h"

using namespace engine;
using namespace rendertest;
using testing_support::FixturePath;
using testing_support::Harness;

namespace {
// A 270 x 600 screen: the 1080 x 2400 layout at a quarter of its size.
class PaintFixture : public ::testing::Test {
 protected:
  PaintFixture() : target_(270, 600) {
    Screen::SetSize(270, 600);
    h_.runtime().UseRenderer(target_.renderer.get());
    canvas = uitest::MakeCanvas();
  }
  // Members are destroyed in reverse order, so target_ goes before h_. Detaching first keeps the
  // runtime from holding a pointer to a renderer that is gone.
  ~PaintFixture() override { h_.runtime().UseRenderer(nullptr); }

  // Steps once before reading, so changes made since the last call are in the picture. It steps h_
  // only; a test with its own harness must step that one itself.
  std::shared_ptr<PixelImage> Frame() {
    h_.Step();
    return target_.renderer->ReadFrame();
  }
  // pos is the offset from the parent's centre in layout units: {200, 0} on the canvas puts the
  // box's centre at pixel x 135 + 50 = 185.
  Image* Box(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, Color c) {
    auto* g = uitest::MakeImage(name, parent, pos, size);
    auto* img = g->GetComponent<Image>();
    img->color = c;
    return img;
  }
  Text* Label(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, const std::string& text) {
    auto* g = uitest::MakeRect(name, parent, {.size = size, .position = pos});
    auto* t = g->AddComponent<Text>();
    t->SetText(text);
    return t;
  }

  Harness h_;
  SoftwareTarget target_;
  GameObject* canvas;
};
}  // namespace

TEST_F(PaintFixture, LaysTheReferenceLayoutOverTheScreenAndDrawsSiblingsInOrder) {
  // 400 x 400 layout units at the centre are 100 x 100 pixels; the later sibling is on top.
  Box("Red", canvas, {0, 0}, {400, 400}, {1, 0, 0, 1});
  // Red covers x 85 to 185 and blue 135 to 235, both from y 250 to 350, so x = 150 lies in both.
  Box("Blue", canvas, {200, 0}, {400, 400}, {0, 0, 1, 1});
  auto f = Frame();
  ASSERT_TRUE(f);
  EXPECT_TRUE(Near(PixelAt(*f, 100, 300), {255, 0, 0}));  // red only
  EXPECT_TRUE(Near(PixelAt(*f, 150, 300), {0, 0, 255}));  // overlap: blue
  EXPECT_TRUE(Near(PixelAt(*f, 190, 300), {0, 0, 255}));
  EXPECT_TRUE(Near(PixelAt(*f, 70, 300), {0, 0, 0}));     // outside both
  EXPECT_TRUE(Near(PixelAt(*f, 135, 360), {0, 0, 0}));
  // The canvas object adds no item of its own.
  EXPECT_EQ(UiPainter::lastItemCount(), 2);
}

TEST_F(PaintFixture, AnUnchangedScreenIsNotDrawnAgainAndAChangeIsSeenAtOnce) {
  Image* box = Box("Box", canvas, {0, 0}, {400, 400}, {1, 0, 0, 1});
  Text* label = Label("Label", canvas, {0, 600}, {1000, 200}, "1");
  label->fontSize = 120;
  Frame();
  // Taken after the first frame, so the checks below count only redraws caused by later changes.
  int64_t drawn = target_.renderer->framesRasterised();
  auto same = Frame();
  EXPECT_EQ(target_.renderer->framesRasterised(), drawn);
  EXPECT_TRUE(Near(PixelAt(*same, 135, 300), {255, 0, 0}));
  box->color = {0, 0, 1, 1};
  auto recoloured = Frame();
  EXPECT_EQ(target_.renderer->framesRasterised(), drawn + 1);
  EXPECT_TRUE(Near(PixelAt(*recoloured, 135, 300), {0, 0, 255}));
  // A counter that ticks draws anew; its ink moves with its digits.
  Rect band{0, 425, 270, 50};
  // The band is the label's box, centred at y 300 + 600 / 4 = 450. It is clear of the coloured
  // box, which ends at 350.
  int one = CountInk(*recoloured, band, {0, 0, 0});
  label->SetText("1888");
  auto counted = Frame();
  EXPECT_EQ(target_.renderer->framesRasterised(), drawn + 2);
  EXPECT_GT(CountInk(*counted, band, {0, 0, 0}), one * 2);
}

TEST_F(PaintFixture, CanvasGroupsMultiplyAlphaAndMasksClip) {
  auto* group = uitest::MakeRect("Group", canvas, {.size = {1080, 2400}});
  group->AddComponent<CanvasGroup>()->alpha = 0.5f;
  // Nested groups give 0.5 x 0.5 = 0.25, and 0.25 x 255 is about 64. If only the nearer group
  // counted, the pixel would be near 128.
  auto* inner = uitest::MakeRect("Inner", group, {.size = {1080, 2400}});
  inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
  Box("Faded", inner, {0, 400}, {400, 400}, {1, 1, 1, 1});
  auto* mask = uitest::MakeRect("Mask", canvas, {.size = {200, 200}, .position = {0, -600}});
  mask->AddComponent<RectMask2D>();
  // Unclipped, this child would cover x 35 to 235 and y 50 to 250, and both black samples below
  // would be green.
  Box("Clipped", mask, {0, 0}, {800, 800}, {0, 1, 0, 1});
  auto f = Frame();
  Rgb quarter = PixelAt(*f, 135, 400);
  EXPECT_NEAR(quarter.r, 64, 3);  // white at a quarter over black
  // The mask is 50 x 50 pixels around (135, 150); the child reaches far beyond it.
  EXPECT_TRUE(Near(PixelAt(*f, 135, 150), {0, 255, 0}));
  EXPECT_TRUE(Near(PixelAt(*f, 135 + 22, 150 + 22), {0, 255, 0}));
  EXPECT_TRUE(Near(PixelAt(*f, 135 + 30, 150), {0, 0, 0}));
  EXPECT_TRUE(Near(PixelAt(*f, 135, 150 - 30), {0, 0, 0}));
}

TEST_F(PaintFixture, SpritesDrawTheirPicturesAndMissingArtDrawsTheNamedBox) {
  // The assets folder is given at construction, hence a second harness. It paints into the
  // fixture's target, but Frame() would step h_, so the step and the read are done by hand below.
  Harness h({.assetsDir = FixturePath("ui")});
  h.runtime().UseRenderer(target_.renderer.get());
  Screen::SetSize(270, 600);
  canvas = uitest::MakeCanvas();
  auto* pic = Box("Pic", canvas, {-200, 0}, {300, 300}, Color::White());
  pic->sprite = LoadSpriteNow("Texture/icon.png");
  ASSERT_TRUE(pic->sprite && !pic->sprite->placeholder);
  auto* missing = Box("Missing", canvas, {200, 0}, {300, 300}, Color::White());
  missing->sprite = LoadSpriteNow("Atlas/ui_test.spriteatlas[nothing_here].sprite");
  // Missing art still yields a sprite, so only the placeholder flag tells the two cases apart.
  ASSERT_TRUE(missing->sprite && missing->sprite->placeholder);
  auto* bar = Box("Bar", canvas, {0, -600}, {800, 200}, Color::White());
  bar->sprite = LoadSpriteNow("Atlas/ui_test.spriteatlas[progress].sprite");
  bar->type = Image::Type::Filled;
  bar->fillMethod = Image::FillMethod::Horizontal;
  bar->fillAmount = 0.25f;
  h.Step();
  auto f = target_.renderer->ReadFrame();
  // The fixture picture is not flat black.
  EXPECT_GT(CountInk(*f, {85, 282, 36, 36}, {0, 0, 0}, 10), 100);
  Color want = Placeholder::ColorFor("nothing_here");
  // The box is filled at 92% of its name's colour: a channel of 0.5 gives 0.5 x 0.92 x 255 = 117.
  // The cast drops the fraction, which the tolerance of 6 absorbs.
  Rgb fill{static_cast<int>(want.r * 0.92f * 255), static_cast<int>(want.g * 0.92f * 255),
           static_cast<int>(want.b * 0.92f * 255)};
  EXPECT_TRUE(Near(PixelAt(*f, 175, 290), fill, 6));
  // The filled bar shows its first quarter only, in its name's colour.
  Color barColor = Placeholder::ColorFor("progress");
  Rgb barRgb{static_cast<int>(std::lround(barColor.r * 255)), static_cast<int>(std::lround(barColor.g * 255)),
             static_cast<int>(std::lround(barColor.b * 255))};
  // The bar spans x 35 to 235, so a quarter ends at 35 + 50 = 85: 45 is filled and 100 is not.
  EXPECT_TRUE(Near(PixelAt(*f, 45, 150), barRgb, 4));
  EXPECT_TRUE(Near(PixelAt(*f, 100, 150), {0, 0, 0}));
}

TEST_F(PaintFixture, TextDrawsChineseAndLatinRunsInTheirColoursInsideTheirBox) {
  Text* t = Label("Title", canvas, {0, 400}, {1000, 200}, "武侠<color=#FF0000>放置</color> Idle 123");
  t->fontSize = 120;
  t->alignment = TextAnchor::MiddleCenter;
  auto f = Frame();
  // The text box is 250 x 50 pixels around (135, 400).
  Rect box{10, 375, 250, 50};
  int ink = CountInk(*f, box, {0, 0, 0});
  EXPECT_GT(ink, 400);
  // The strips below and above leave five pixels of slack at the box's edges.
  EXPECT_EQ(CountInk(*f, {0, 0, 270, 370}, {0, 0, 0}), 0);
  EXPECT_EQ(CountInk(*f, {0, 430, 270, 170}, {0, 0, 0}), 0);
  int red = 0, white = 0;
  for (int y = 375; y < 425; ++y)
    for (int x = 10; x < 260; ++x) {
      Rgb p = PixelAt(*f, x, y);
      // Each comparison adds 0 or 1. Green separates red from white, and blended glyph edges with
      // a middling green count as neither.
      red += p.r > 200 && p.g < 60;
      white += p.r > 200 && p.g > 200;
    }
  EXPECT_GT(red, 50);
  EXPECT_GT(white, 100);
}

TEST_F(PaintFixture, TextThatFitsTheHeadlessMeasureStaysInItsBox) {
  // Digits and capitals are wider in the font than in the fixed measure; the laid-out box
  // still holds them. Overflow keeps the line unbroken so the box is exactly the measure.
  Text* t = Label("Money", canvas, {0, 0}, {1080, 100}, "");
  t->fontSize = 80;
  t->horizontalOverflow = HorizontalWrapMode::Overflow;
  t->alignment = TextAnchor::MiddleLeft;
  t->SetText("WWW 9999999999");
  auto* rt = t->rectTransform();
  float measured = t->preferredWidth();  // the fixed model: 13 x 0.5 + 0.25 = 6.75 em
  EXPECT_FLOAT_EQ(measured, 80 * 6.75f);
  rt->sizeDelta = {measured, 100};
  auto f = Frame();
  // Layout units to pixels, then half: 540 / 4 / 2 = 67.5, so the box runs from x 67.5 to 202.5.
  float halfPx = measured / 4 / 2;
  float left = 135 - halfPx, right = 135 + halfPx;
  EXPECT_GT(CountInk(*f, {left, 280, right - left, 40}, {0, 0, 0}), 200);
  EXPECT_EQ(CountInk(*f, {0, 0, left - 1, 600}, {0, 0, 0}), 0);
  EXPECT_EQ(CountInk(*f, {right + 1, 0, 270 - right - 1, 600}, {0, 0, 0}), 0);
}

TEST_F(PaintFixture, RawImageShowsTheBlurredFrame) {
  Box("Left", canvas, {-270, 0}, {540, 2400}, Color::White());
  Frame();
  std::shared_ptr<RenderTexture> blurred;
  // blurred stays null until the callback runs, which must happen by the end of the next frame.
  BlurService::Request("_UIGrabPassCacheRT", {}, [&](std::shared_ptr<RenderTexture> t) { blurred = t; });
  Frame();
  ASSERT_TRUE(blurred);
  EXPECT_EQ(blurred->width, 81);  // 270 x 0.3
  EXPECT_EQ(blurred->height, 180);
  // Shown over the whole screen, the blurred picture keeps white on the left and a soft edge.
  canvas->FindChild("Left")->SetActive(false);
  auto* raw = uitest::MakeRect("Backdrop", canvas, {.size = {1080, 2400}})->AddComponent<RawImage>();
  raw->texture = blurred;
  auto f = Frame();
  EXPECT_GT(PixelAt(*f, 20, 300).r, 240);
  EXPECT_LT(PixelAt(*f, 250, 300).r, 15);
  // This is the white box's right edge. A sharp copy would give nearly 0 or 255 here; a middle
  // value shows the blur.
  int mid = PixelAt(*f, 135, 300).r;
  EXPECT_GT(mid, 30);
  EXPECT_LT(mid, 225);
  BlurService::Reset();
}

namespace {
// A graphic of a later layer with its own drawing: a yellow number over its rectangle and
// a missing-art flash below it, handed to the painter as neutral items.
class HitDigits : public MaskableGraphic {
 public:
  std::string digits = "9527";
  // Places both items from the rectangle: a height of 200 gives glyphs of size 200 x 0.8 = 160,
  // and the flash starts one height below yMin. Both colours go through out.Faded, which brings in
  // the canvas group's alpha; without it a group at alpha 0 would not hide them.
  void AddDrawItems(DrawList& out) override {
    Rect r = rectTransform()->rect();
    GlyphRunItem run;
    run.text = digits;
    run.size = r.height * 0.8f;
    run.color = out.Faded({1, 1, 0, 1});
    run.left = r.xMin();
    run.width = r.width;
    run.lineTop = r.yMax();
    run.lineHeight = r.height;
    run.lineMaxSize = run.size;
    out.AddGlyphRun(run);
    out.AddMissingArt(flash, {r.xMin(), r.yMin() - r.height, r.width, r.height}, out.Faded(Color::White()));
  }
  const std::string flash = "Atlas/fx.spriteatlas[hit].sprite";
};
}  // namespace

TEST_F(PaintFixture, AGraphicOfItsOwnKindDrawsTheItemsItHandsOver) {
  auto* g = uitest::MakeRect("Hit", canvas, {.size = {800, 200}, .position = {0, 200}});
  auto* digits = g->AddComponent<HitDigits>();
  auto f = Frame();
  // The rectangle is 200 x 50 pixels around (135, 350); the flash the same size below it.
  int yellow = 0;
  for (int y = 325; y < 375; ++y)
    for (int x = 35; x < 235; ++x) {
      Rgb p = PixelAt(*f, x, y);
      yellow += p.r > 200 && p.g > 200 && p.b < 80;
    }
  EXPECT_GT(yellow, 200);
  Color want = Placeholder::ColorFor(digits->flash);
  Rgb fill{static_cast<int>(want.r * 0.92f * 255), static_cast<int>(want.g * 0.92f * 255),
           static_cast<int>(want.b * 0.92f * 255)};
  EXPECT_TRUE(Near(PixelAt(*f, 60, 290), fill, 6));
  // A canvas group's alpha reaches it like any graphic.
  g->AddComponent<CanvasGroup>()->alpha = 0;
  f = Frame();
  // y 250 to 400 takes in the flash (275 to 325) and the digits (325 to 375), so neither may leave
  // a trace.
  EXPECT_EQ(CountInk(*f, {0, 250, 270, 150}, {0, 0, 0}), 0);
}

TEST(UiPaintHeadless, RecordsTheWalkOnlyWhenAsked) {
  Harness h;
  Screen::SetSize(1080, 2400);
  auto* canvas = uitest::MakeCanvas();
  uitest::MakeImage("A", canvas, {0, 0}, {100, 100});
  uitest::MakeImage("B", canvas, {300, 0}, {100, 100});
  // A reference cast throws std::bad_cast if another kind of renderer is current, so the test
  // cannot go on with the wrong one.
  auto& headless = dynamic_cast<HeadlessRenderer&>(Renderer::Current());
  int64_t before = headless.framesDrawn();
  h.Step();
  EXPECT_EQ(headless.framesDrawn(), before);  // headless runs skip the walk
  h.runtime().render().SetPaintHeadless(true);
  h.Step();
  ASSERT_EQ(headless.draws().size(), 2u);
  // At this screen size a layout unit is one pixel. A is centred at (540, 1200), so its corner is
  // (490, 1150); B sits 300 further right.
  EXPECT_EQ(headless.draws()[0].Bounds(), (Rect{490, 1150, 100, 100}));
  EXPECT_EQ(headless.draws()[1].Bounds(), (Rect{790, 1150, 100, 100}));
}

TEST(PointerInput, MouseEventsClickThroughTheEventSystem) {
  Harness h;
  Screen::SetSize(270, 600);
  auto* canvas = uitest::MakeCanvas();
  int clicks = 0;
  uitest::MakeButton("Go", canvas, {0, 0}, {400, 200}, clicks);
  h.Step();
  // The button covers x 85 to 185 and y 275 to 325. The last value is the mouse button, 0 for left
  // and 1 for right. No step comes between the events: the click is counted once the release has
  // been submitted.
  Input::SubmitPointer({PointerAction::Move, {135, 300}, 0});
  Input::SubmitPointer({PointerAction::Down, {135, 300}, 0});
  Input::SubmitPointer({PointerAction::Up, {136, 300}, 0});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(Input::mousePosition(), (Vec2{136, 300}));
  // The right button does not press; a press outside misses.
  Input::SubmitPointer({PointerAction::Down, {135, 300}, 1});
  Input::SubmitPointer({PointerAction::Up, {135, 300}, 1});
  Input::SubmitPointer({PointerAction::Down, {10, 10}, 0});
  Input::SubmitPointer({PointerAction::Up, {10, 10}, 0});
  EXPECT_EQ(clicks, 1);
}
