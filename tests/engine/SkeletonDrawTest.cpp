// UI skeletons draw as placeholder figures until they have art: in sibling order, coloured by
// their data and skin, labelled, tinted by the skeleton's tint and faded by canvas groups.
#include <gtest/gtest.h>

#include "SoftwareTarget.h"
#include "UiTestUtil.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/null/HeadlessRenderer.h"
#include "engine/render/Placeholder.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "support/Harness.h"

using namespace engine;
using testing_support::FixturePath;
using testing_support::Harness;

namespace {

// Sets up a 1080 x 2400 screen with one canvas whose layout units match pixels here, so the
// expected rectangles follow from centring: a 100 x 100 image starts at (1080 - 100) / 2 = 490 and
// (2400 - 100) / 2 = 1150. Headless painting is switched on because the tests read the recorded
// draws.
class SkeletonDraw : public ::testing::Test {
 protected:
  SkeletonDraw() {
    h.runtime().assets().AddRoot(FixturePath("battle"));
    Screen::SetSize(1080, 2400);
    canvas = uitest::MakeCanvas();
    h.runtime().render().SetPaintHeadless(true);
  }
  // The object stays inactive until the data and the initial skin are set, so the component
  // becomes active with both in place.
  SkeletonGraphic* Figure(GameObject* parent, const std::string& data, const std::string& skin = "") {
    auto* g = uitest::MakeRect("Figure", parent, {.size = {300, 400}, .position = {0, 0}});
    g->SetActive(false);
    auto* s = g->AddComponent<SkeletonGraphic>();
    s->skeletonDataAsset = AssetStore::Current().LoadSync<SkeletonData>(data);
    s->initialSkinName = skin;
    g->SetActive(true);
    return s;
  }
  // Runs one frame before reading, so each call also moves the animations on. The cast by
  // reference throws std::bad_cast if another kind of renderer is current.
  const std::vector<RecordedDraw>& Draws() {
    h.Step();
    return dynamic_cast<HeadlessRenderer&>(Renderer::Current()).draws();
  }

  Harness h;
  GameObject* canvas = nullptr;
};

TEST_F(SkeletonDraw, AFigureIsLabelledWithItsDataSkinAndClip) {
  SkeletonGraphic* s = Figure(canvas, "Skeletons/figure.skel.json", "jian");
  // The label uses the file's base name without folder or extensions, while FigureName, the key
  // for the colour, keeps the full address and adds the skin after a '#'.
  EXPECT_EQ(s->FigureLabel(), "figure jian");
  s->animationState()->SetAnimation(0, "daiji", true);
  EXPECT_EQ(s->FigureLabel(), "figure jian daiji");
  EXPECT_EQ(s->FigureName(), "Skeletons/figure.skel.json#jian");
  SkeletonGraphic* plain = Figure(canvas, "Skeletons/figure.skel.json");
  EXPECT_EQ(plain->FigureLabel(), "figure");
  // Another skin is another colour.
  EXPECT_FALSE(Placeholder::ColorFor(s->FigureName()) == Placeholder::ColorFor(plain->FigureName()));
}

TEST_F(SkeletonDraw, AFigureDrawsInSiblingOrderInItsColourTintedAndFaded) {
  uitest::MakeImage("Before", canvas, {0, 0}, {100, 100});
  auto* group = uitest::MakeRect("Group", canvas, {.size = {1080, 2400}});
  // The figure sits under this group, so the box's own opacity of 0.92 is halved to 0.46.
  group->AddComponent<CanvasGroup>()->alpha = 0.5f;
  SkeletonGraphic* s = Figure(group, "Skeletons/figure.skel.json", "jian");
  uitest::MakeImage("After", canvas, {0, 0}, {100, 100});
  const Color hurtRed{1, 0.6862745f, 0.61960787f, 1};
  s->skeleton()->SetColor(hurtRed);
  auto& draws = Draws();
  ASSERT_GE(draws.size(), 3u);
  // The first and last are the two images; between them the box and its label.
  EXPECT_EQ(draws.front().Bounds(), (Rect{490, 1150, 100, 100}));
  EXPECT_EQ(draws.back().Bounds(), (Rect{490, 1150, 100, 100}));
  const RecordedDraw& box = draws[1];
  EXPECT_EQ(box.imageId, 0u);
  // Centred on the canvas, the box starts at (1080 - 300) / 2 = 390 and (2400 - 400) / 2 = 1000.
  EXPECT_EQ(box.Bounds(), (Rect{390, 1000, 300, 400}));
  Color base = Placeholder::ColorFor(s->FigureName());
  Color fill = box.vertices[0].color;
  EXPECT_NEAR(fill.r, base.r, 1e-4);
  EXPECT_NEAR(fill.g, base.g * hurtRed.g, 1e-4);
  EXPECT_NEAR(fill.b, base.b * hurtRed.b, 1e-4);
  EXPECT_NEAR(fill.a, 0.92f * 0.5f, 1e-4);
  EXPECT_GT(draws.size(), 3u) << "the label draws too";
}

TEST_F(SkeletonDraw, AnEffectThatIsOverDrawsNothingUntilItPlaysAgain) {
  SkeletonGraphic* fx = Figure(canvas, "Skeletons/effect.skel.json");
  SkeletonGraphic* hero = Figure(canvas, "Skeletons/figure.skel.json");
  hero->animationState()->SetAnimation(0, "shouji1", false);
  fx->animationState()->SetAnimation(0, "1", false);
  EXPECT_EQ(Draws().empty(), false);
  size_t both = Draws().size();
  // Draws() has already run two frames; these four add 0.4 s, enough to finish both clips.
  h.Step(0.1f, 4);  // both one-shots are over
  EXPECT_FALSE(fx->FigureVisible());
  EXPECT_TRUE(hero->FigureVisible());  // its data does not ask to vanish
  size_t heroOnly = Draws().size();
  EXPECT_LT(heroOnly, both);
  EXPECT_GT(heroOnly, 0u);
  fx->animationState()->SetAnimation(0, "2", false);
  // Setting a clip makes the effect visible at once, before another frame has run.
  EXPECT_TRUE(fx->FigureVisible());
  EXPECT_EQ(Draws().size(), both);
}

TEST(SkeletonDrawPixels, TheFigureShowsInTheWindowDrawing) {
  Harness h;
  h.runtime().assets().AddRoot(FixturePath("battle"));
  Screen::SetSize(270, 600);
  rendertest::SoftwareTarget target(270, 600);
  h.runtime().UseRenderer(target.renderer.get());
  GameObject* canvas = uitest::MakeCanvas();
  auto* g = uitest::MakeRect("Figure", canvas, {.size = {600, 800}, .position = {0, 0}});
  g->SetActive(false);
  auto* s = g->AddComponent<SkeletonGraphic>();
  s->skeletonDataAsset = AssetStore::Current().LoadSync<SkeletonData>("Skeletons/figure.skel.json");
  g->SetActive(true);
  h.Step();
  auto frame = target.renderer->ReadFrame();
  // The target is declared after the harness and so is destroyed first; the runtime must let go of
  // its renderer before that. Doing it ahead of the assertion covers the early return too.
  h.runtime().UseRenderer(nullptr);
  ASSERT_TRUE(frame);
  // 600 x 800 layout units are 150 x 200 pixels around the centre; sample off the label.
  Color c = Placeholder::ColorFor(s->FigureName());
  rendertest::Rgb want{static_cast<int>(c.r * 0.92f * 255), static_cast<int>(c.g * 0.92f * 255),
                       static_cast<int>(c.b * 0.92f * 255)};
  // The box reaches 100 pixels up and 75 sideways from the centre (135, 300). So 70 up is inside
  // it, and 100 to the left is outside, on the black background.
  EXPECT_TRUE(rendertest::Near(rendertest::PixelAt(*frame, 135, 300 + 70), want, 6));
  EXPECT_TRUE(rendertest::Near(rendertest::PixelAt(*frame, 135 - 100, 300), {0, 0, 0}));
}

}  // namespace
