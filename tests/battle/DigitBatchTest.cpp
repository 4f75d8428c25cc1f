/*
 * Tests the damage digits from number conversion to the recorded draw. An emission turns a number
 * into characters and fills the slots below alive in parallel arrays; each step then moves and
 * ages them, and the mesh is built from them with four vertices and six indices per slot. Emission
 * points count from the lower left corner of the batch's rectangle, mesh vertices from its centre.
 * The canvases are updated before points are converted, because the conversion depends on their
 * layout. The last group covers how the shared batch is found or created among several canvases.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "BattleTestUtil.h"
#include "battle/DigitGlyphs.h"
#include "battle/MeshDamageNumbers.h"
#include "battle/WXDigitsCanvasBatch.h"
#include "engine/platform/Log.h"
#include "engine/render/null/HeadlessRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/time/Time.h"
#include "engine/ui/Camera.h"

using battletest::BattleWorld;
using engine::GameObject;
using engine::Vec2;

namespace {

struct CharsCase {
  int64_t value;
  std::string text;
};

class IntToCharsOfTheBatch : public testing::TestWithParam<CharsCase> {};

// The batch writes every 64-bit value whole; a short buffer is replaced first.
TEST_P(IntToCharsOfTheBatch, WritesTheWholeNumberAtTheFront) {
  const CharsCase& c = GetParam();
  // From no buffer at all to one that is larger than needed; the last must keep its 32 characters.
  for (size_t start : {size_t{0}, size_t{3}, size_t{16}, size_t{32}}) {
    std::vector<char> buffer(start, 'x');
    int n = WXDigitsCanvasBatch::IntToChars(c.value, buffer);
    ASSERT_EQ(n, static_cast<int>(c.text.size())) << c.value;
    // Only the first n characters belong to the number. The rest of the buffer keeps whatever it
    // held, and there is no terminator to rely on.
    EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + n), c.text);
    // 20 is the length of the longest value, "-9223372036854775808".
    EXPECT_GE(buffer.size(), std::max<size_t>(start, 20));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Values, IntToCharsOfTheBatch,
    testing::Values(CharsCase{0, "0"}, CharsCase{7, "7"}, CharsCase{-1234, "-1234"},
                    CharsCase{-2147483648LL, "-2147483648"}, CharsCase{10000000000000000LL, "10000000000000000"},
                    CharsCase{-1000000000000000LL, "-1000000000000000"},
                    CharsCase{std::numeric_limits<int64_t>::max(), "9223372036854775807"},
                    CharsCase{std::numeric_limits<int64_t>::min(), "-9223372036854775808"}));

// This version takes an int, whose longest text, "-2147483648", has 11 characters and fits into
// 16. That smallest value is in the list because its positive counterpart does not exist as an
// int.
TEST(IntToCharsOfTheMeshNumbers, KeepsItsSixteenCharacterBuffer) {
  struct Case {
    int value;
    std::string text;
  };
  for (const Case& c : {Case{-1234, "-1234"}, Case{std::numeric_limits<int>::min(), "-2147483648"}, Case{0, "0"},
                        Case{std::numeric_limits<int>::max(), "2147483647"}}) {
    std::vector<char> buffer(4, 'x');
    int n = MeshDamageNumbers::IntToChars(c.value, buffer);
    EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + n), c.text);
    EXPECT_EQ(buffer.size(), 16u);
  }
}

struct UvCase {
  int glyph, cols, rows;
  float u0, u1, v0, v1;
};

class GlyphUvs : public testing::TestWithParam<UvCase> {};

// Columns run left to right, rows from the top of the picture; v grows upwards.
TEST_P(GlyphUvs, CoverTheGlyphsCell) {
  const UvCase& c = GetParam();
  // Glyph 5 in 4 columns and 3 rows is column 1, row 1 from the top: u runs from 1/4 to 2/4, and v
  // from 1 - 2/3 = 1/3 to 2/3.
  engine::Rect uv = DigitGlyphs::GlyphUv(c.glyph, c.cols, c.rows);
  EXPECT_FLOAT_EQ(uv.xMin(), c.u0);
  EXPECT_FLOAT_EQ(uv.xMax(), c.u1);
  EXPECT_FLOAT_EQ(uv.yMin(), c.v0);
  EXPECT_FLOAT_EQ(uv.yMax(), c.v1);
}

INSTANTIATE_TEST_SUITE_P(Strips, GlyphUvs,
                         testing::Values(UvCase{0, 12, 1, 0, 1 / 12.0f, 0, 1}, UvCase{5, 12, 1, 5 / 12.0f, 6 / 12.0f, 0, 1},
                                         UvCase{10, 12, 1, 10 / 12.0f, 11 / 12.0f, 0, 1},
                                         UvCase{11, 12, 1, 11 / 12.0f, 1, 0, 1},
                                         UvCase{0, 4, 3, 0, 0.25f, 2 / 3.0f, 1},
                                         UvCase{5, 4, 3, 0.25f, 0.5f, 1 / 3.0f, 2 / 3.0f},
                                         UvCase{11, 4, 3, 0.75f, 1, 0, 1 / 3.0f},
                                         // Counts below 1 count as 1: the whole picture.
                                         UvCase{0, 0, -2, 0, 1, 0, 1}));

class DigitBatch : public testing::Test {
 protected:
  DigitBatch() {
    canvas = w.Canvas();
    // Lays out the canvas, so that a batch made next finds a rectangle of 1080 x 2400.
    engine::Canvas::ForceUpdateCanvases();
  }
  WXDigitsCanvasBatch* Make(int maxChars = 10000) {
    auto* b = w.Batch(canvas, w.Strip(), maxChars);
    engine::Canvas::ForceUpdateCanvases();
    return b;
  }
  static const engine::Mesh& MeshOf(WXDigitsCanvasBatch* b) { return b->cr->editableMesh(); }
  // Reads the first of the slot's four vertices. The mesh must have been built since the emission,
  // by a step or SetDirtyMesh, or it has no entry for the slot.
  static int AlphaOf(WXDigitsCanvasBatch* b, int slot) { return MeshOf(b).colors[static_cast<size_t>(slot) * 4].a; }
  // One character at a place of its own, at rest, with a given life.
  static void Single(WXDigitsCanvasBatch* b, char c, float x, float life) {
    // The character is passed by address without a terminator, so the count of 1 is needed. The
    // four zeros are velocity, gravity and drag, which keeps the character at x and lets a test
    // recognise it by its position.
    b->EmitChars(&c, 1, {x, 100}, WXDigitsCanvasBatch::kWhite, 40, life, 0, 0, 0, 0);
  }

  BattleWorld w;
  GameObject* canvas = nullptr;
};

TEST_F(DigitBatch, AHitOf1234ShowsFiveCharactersCentredOnItsPointThatMoveTogether) {
  auto* b = Make();
  b->EmitIntUI(-1234, {500, 700}, WXDigitsCanvasBatch::kWhite, 60, 1.2f, 150.0f, 550.0f, 1300.0f, {});
  ASSERT_EQ(b->alive, 5);
  const int glyphs[5] = {DigitGlyphs::kMinus, 1, 2, 3, 4};
  for (int j = 0; j < 5; ++j) {
    size_t s = static_cast<size_t>(j);
    EXPECT_EQ(b->glyph[s], glyphs[j]);
    // With an advance of 0.6 x 60 = 36 the offsets are -72, -36, 0, 36 and 72. They are kept apart
    // from the position, which is the same for all five, so the number cannot drift apart while it
    // moves.
    EXPECT_FLOAT_EQ(b->xofs[s], static_cast<float>(j - 2) * 0.6f * 60);
    EXPECT_EQ(b->posX[s], 500);
    EXPECT_EQ(b->posY[s], 700);
    EXPECT_EQ(b->vx[s], 150);
    EXPECT_EQ(b->vy[s], 550);
  }
  w.Step(0.05f, 3);
  for (size_t s = 1; s < 5; ++s) {
    EXPECT_EQ(b->posX[s], b->posX[0]);
    EXPECT_EQ(b->posY[s], b->posY[0]);
  }
  // The quads: 0.6 x size wide, size tall, one advance apart, in the rectangle's local space
  // (the batch's rectangle is the 1080 x 2400 canvas, pivot at its centre).
  b->SetDirtyMesh(b->alive);
  const engine::Mesh& m = MeshOf(b);
  ASSERT_EQ(m.vertices.size(), 20u);
  ASSERT_EQ(m.triangles.size(), 30u);
  for (int j = 0; j < 5; ++j) {
    size_t v = static_cast<size_t>(j) * 4;
    // Subtracting half the canvas, 540 and 1200, turns the position from the lower left corner
    // into one from the centre. Vertex v is the lower left corner of the quad and v + 2 the upper
    // right one.
    float cx = b->posX[0] + static_cast<float>(j - 2) * 36 - 540, cy = b->posY[0] - 1200;
    EXPECT_NEAR(m.vertices[v].x, cx - 18, 1e-3);
    EXPECT_NEAR(m.vertices[v].y, cy - 30, 1e-3);
    EXPECT_NEAR(m.vertices[v + 2].x, cx + 18, 1e-3);
    EXPECT_NEAR(m.vertices[v + 2].y, cy + 30, 1e-3);
    EXPECT_EQ(m.triangles[static_cast<size_t>(j) * 6 + 5], static_cast<int>(v) + 3);
  }
}

// The life is 1 s, and the checks are at 0.1, 0.5, 0.8, 1.0 and 1.2 s. With a speed of 500 against
// a gravity of 1200 the top is reached after about 0.4 s, so the height at 0.8 s must be below
// that at 0.5 s.
TEST_F(DigitBatch, ACharacterRisesThenFallsAndFadesLinearlyToNothingAtItsLifesEnd) {
  auto* b = Make();
  b->EmitIntUI(-7, {500, 700}, WXDigitsCanvasBatch::kWhite, 60, 1.0f, 120.0f, 500.0f, 1200.0f, 0.2f);
  ASSERT_EQ(b->alive, 2);
  b->SetDirtyMesh(b->alive);
  EXPECT_EQ(AlphaOf(b, 0), 255);
  float y0 = b->posY[0];
  w.Step(0.1f);
  EXPECT_GT(b->posY[0], y0);  // rising
  w.Step(0.1f, 4);
  EXPECT_NEAR(AlphaOf(b, 0), 127, 2);  // half its life
  float yHalf = b->posY[0];
  w.Step(0.1f, 3);
  EXPECT_LT(b->posY[0], yHalf);  // falling
  w.Step(0.1f, 2);
  EXPECT_LT(AlphaOf(b, 0), 30);
  w.Step(0.1f, 2);
  EXPECT_EQ(b->alive, 0);
  EXPECT_TRUE(MeshOf(b).vertices.empty());
  EXPECT_TRUE(MeshOf(b).triangles.empty());
}

// After 0.75 s only the first character is over its life. The last live slot is copied into the
// gap instead of moving all that follow, so '3' now comes before '2': a slot index does not
// identify a character across steps.
TEST_F(DigitBatch, AnExpiredSlotTakesTheLastLiveOneAndTheOthersStay) {
  auto* b = Make();
  Single(b, '1', 10, 0.5f);
  Single(b, '2', 20, 2.0f);
  Single(b, '3', 30, 3.0f);
  w.Step(0.25f, 3);
  ASSERT_EQ(b->alive, 2);
  EXPECT_EQ(b->glyph[0], 3);
  EXPECT_EQ(b->posX[0], 30);
  EXPECT_FLOAT_EQ(b->life[0], 3.0f);
  EXPECT_EQ(b->glyph[1], 2);
  EXPECT_EQ(b->posX[1], 20);
}

TEST_F(DigitBatch, AFullBatchDropsTheCharactersThatDoNotFit) {
  auto* b = Make(10);
  for (int i = 0; i < 8; ++i) Single(b, '5', static_cast<float>(i), 5);
  ASSERT_EQ(b->alive, 8);
  // Two of the ten slots are free, so "-123" is cut to "-1". Characters already shown are not
  // replaced, and the next emission adds nothing.
  b->EmitIntUI(-123, {500, 500}, WXDigitsCanvasBatch::kWhite, 60, 1, {}, {}, {}, {});
  ASSERT_EQ(b->alive, 10);
  EXPECT_EQ(b->glyph[8], DigitGlyphs::kMinus);
  EXPECT_EQ(b->glyph[9], 1);
  b->EmitIntUI(9, {500, 500}, WXDigitsCanvasBatch::kWhite, 60, 1, {}, {}, {}, {});
  EXPECT_EQ(b->alive, 10);
}

// The letter is left out before the text is centred: three characters remain, and with an advance
// of 50 x 0.6 = 30 they sit at -30, 0 and 30, without a gap for the missing one.
TEST_F(DigitBatch, CharactersTheStripLacksAreSkippedAndTheRestStaysCentred) {
  auto* b = Make();
  const char text[] = "+1a2";
  b->EmitChars(text, 4, {100, 100}, WXDigitsCanvasBatch::kWhite, 50, 1, 0, 0, 0, 0);
  ASSERT_EQ(b->alive, 3);
  EXPECT_EQ(b->glyph[0], DigitGlyphs::kPlus);
  EXPECT_EQ(b->glyph[2], 2);
  EXPECT_FLOAT_EQ(b->xofs[0], -30);
  EXPECT_FLOAT_EQ(b->xofs[2], 30);
}

TEST_F(DigitBatch, UnscaledDigitsKeepTheirSpeedDuringTheBossSlowMotion) {
  auto* b = Make();
  // Emits one digit and returns how far it moves in five steps of 0.1 s. Its life of 5 s is longer
  // than all three runs together, so no slot is reused and the last slot remains the digit just
  // emitted.
  auto travel = [&](float timeScale, bool unscaled) {
    b->useUnscaledTime = unscaled;
    engine::Time::SetTimeScale(timeScale);
    b->EmitIntUI(1, {100, 100}, WXDigitsCanvasBatch::kWhite, 40, 5, 200.0f, 0.0f, 0.0f, {});
    float x0 = b->posX[static_cast<size_t>(b->alive - 1)];
    w.Step(0.1f, 5);
    float moved = b->posX[static_cast<size_t>(b->alive - 1)] - x0;
    // The time scale is global and would otherwise carry over into whatever runs next.
    engine::Time::SetTimeScale(1);
    return moved;
  };
  float normal = travel(1, true);
  float slowed = travel(0.1f, true);
  // 200 units per second for 0.5 s would be 100; the batch's own drag takes it to about 95.
  EXPECT_GT(normal, 90);
  EXPECT_NEAR(slowed, normal, 1e-3);
  // On the scaled clock the same emission crawls.
  float scaledClock = travel(0.1f, false);
  EXPECT_NEAR(scaledClock, normal / 10, 1);
}

TEST_F(DigitBatch, GravityAndDragOfAnEmissionApplyToItsCharactersOnly) {
  auto* b = Make();
  // A given 0 and an empty value differ: 0 switches gravity or drag off for this emission, while
  // {} takes the batch's default.
  b->EmitIntUI(1, {100, 100}, WXDigitsCanvasBatch::kWhite, 40, 5, 100.0f, 0.0f, 0.0f, 0.0f);  // floats on
  b->EmitIntUI(2, {100, 100}, WXDigitsCanvasBatch::kWhite, 40, 5, 100.0f, 0.0f, 1500.0f, {});
  b->EmitIntUI(3, {100, 100}, WXDigitsCanvasBatch::kWhite, 40, 5, 100.0f, 0.0f, {}, 2.0f);
  w.Step(0.1f);
  EXPECT_FLOAT_EQ(b->vx[0], 100);
  EXPECT_FLOAT_EQ(b->vy[0], 0);
  // No drag given: the batch's 0.2 per second.
  float k = std::exp(-0.1f * 0.2f);
  EXPECT_FLOAT_EQ(b->vx[1], k * 100);
  // Gravity is added first and the sum is then damped: -150 x exp(-0.02) is about -147. Swapping
  // the two steps would give -150.
  EXPECT_FLOAT_EQ(b->vy[1], k * (0 - 0.1f * 1500));
  // No gravity given: the batch's 1200.
  float k2 = std::exp(-0.1f * 2.0f);
  EXPECT_FLOAT_EQ(b->vx[2], k2 * 100);
  EXPECT_FLOAT_EQ(b->vy[2], k2 * (0 - 0.1f * 1200));
}

// The second batch marks itself for destruction as soon as it is activated and leaves Instance
// alone. The object itself goes in the next step, after which the canvas has one child again.
TEST_F(DigitBatch, ASecondBatchDestroysItselfAndEnsureKeepsAnsweringTheFirst) {
  auto* first = Make();
  auto* second = w.Batch(canvas, w.Strip());
  GameObject* secondObject = second->gameObject();
  EXPECT_TRUE(secondObject->IsDestroyPending());
  EXPECT_EQ(WXDigitsCanvasBatch::Instance.get(), first);
  EXPECT_EQ(WXDigitsCanvasBatch::Ensure(), first);
  w.Step();
  EXPECT_EQ(WXDigitsCanvasBatch::Inst(), first);
  EXPECT_EQ(canvas->childCount(), 1);
}

TEST_F(DigitBatch, AnEmissionIntoADisabledBatchDoesNothing) {
  auto* b = Make();
  b->SetEnabled(false);
  WXDigitsCanvasBatch::EmitUI(-99, {100, 100});
  WXDigitsCanvasBatch::EmitWorld(-99, {0, 0, 0});
  EXPECT_EQ(b->alive, 0);
  b->SetEnabled(true);
  WXDigitsCanvasBatch::EmitUI(-99, {100, 100});
  EXPECT_EQ(b->alive, 3);
}

TEST_F(DigitBatch, ABatchWithoutAtlasSaysSoStaysDisabledAndEveryEmissionIsANoOp) {
  engine::LogCapture log;
  auto* b = w.Batch(canvas, nullptr);
  EXPECT_TRUE(log.Contains("[WXDigitsCanvasBatch] 请把 12x1 数字图集拖到 Atlas。"));
  EXPECT_FALSE(b->enabled());
  EXPECT_FALSE(b->hasStorage());
  // The batch is registered although it is disabled, so the static emissions below do reach it and
  // have to cope with its missing storage.
  EXPECT_EQ(WXDigitsCanvasBatch::Instance.get(), b);
  // What a hit display does on every ordinary hit: nothing happens, nothing is thrown.
  WXDigitsCanvasBatch::EmitWorld(-1234, {0, 0, 0}, nullptr, WXDigitsCanvasBatch::kWhite, 60, 1.2f, 150.0f, 550.0f,
                                 1300.0f, {});
  b->EmitChars("12", 2, {0, 0}, WXDigitsCanvasBatch::kWhite, 60, 1, 0, 0, 0, 0);
  // The count of 5 is larger than anything emitted; without storage it must not lead to any
  // reading of the arrays.
  b->SetDirtyMesh(5);
  w.Step();
  EXPECT_EQ(b->alive, 0);
  EXPECT_TRUE(b->cr->editableMesh().vertices.empty());
}

TEST_F(DigitBatch, ABatchOutsideEveryCanvasSaysThereIsNone) {
  engine::LogCapture log;
  auto* b = w.Batch(nullptr, w.Strip());
  EXPECT_TRUE(log.Contains("[WXDigitsCanvasBatch] 场景中没有 Canvas。请传入 preferredCanvas 或先创建一个 Canvas。"));
  EXPECT_FALSE(b->enabled());
  // Starts at a value other than zero, to show that a failed conversion returns false and also
  // resets the point.
  Vec2 at{5, 5};
  EXPECT_FALSE(b->WorldToAnchored({0, 0, 0}, nullptr, at));
  EXPECT_EQ(at, (Vec2{0, 0}));
}

// The batch emits this by itself when it is activated, since nothing here calls an emission. (540,
// 1200) is the middle of the 1080 x 2400 canvas.
TEST_F(DigitBatch, TheTestEmissionShowsMinus50AtTheCentreInRed) {
  auto* b = w.Batch(canvas, w.Strip(), 100, true);
  ASSERT_EQ(b->alive, 3);
  EXPECT_EQ(b->glyph[0], DigitGlyphs::kMinus);
  EXPECT_EQ(b->posX[0], 540);
  EXPECT_EQ(b->posY[0], 1200);
  EXPECT_EQ(b->size[0], 72);
  EXPECT_EQ(b->colR[0], 255);
  EXPECT_EQ(b->colG[0], 80);
  EXPECT_EQ(b->colB[0], 80);
  EXPECT_EQ(b->baseA[0], 255);
  EXPECT_FLOAT_EQ(b->life[0], 1);
  EXPECT_FLOAT_EQ(b->vx[0], b->defaultVxRight);
}

TEST_F(DigitBatch, AllDigitsAreOneDrawOfTheStrip) {
  auto* b = Make();
  w.h.runtime().render().SetPaintHeadless(true);
  // Each number has a sign and four digits, so 100 characters share one draw with two triangles
  // each.
  for (int i = 0; i < 20; ++i) WXDigitsCanvasBatch::EmitUI(-1000 - i, {100.0f + i * 40, 500});
  w.Step();
  auto& headless = dynamic_cast<engine::HeadlessRenderer&>(engine::Renderer::Current());
  ASSERT_EQ(headless.draws().size(), 1u);
  const engine::RecordedDraw& d = headless.draws()[0];
  EXPECT_EQ(d.triangles, b->alive * 2);
  EXPECT_EQ(d.imageWidth, 144);
  EXPECT_EQ(d.imageHeight, 20);
  // Once the last character has gone the batch draws nothing.
  w.Step(0.5f, 3);
  EXPECT_EQ(b->alive, 0);
  EXPECT_TRUE(headless.draws().empty());
}

// Has no canvas at the start, as the choice and the absence of a canvas are what these tests are
// about.
class EnsureBatch : public testing::Test {
 protected:
  BattleWorld w;
};

TEST_F(EnsureBatch, MakesOneStretchedUnderTheTopActiveCanvas) {
  w.Canvas("Low", 0);
  GameObject* top = w.Canvas("Top", 5);
  // Hidden and Off both have a higher order than Top, but one object is inactive and the other's
  // Canvas is disabled. Neither may be chosen.
  GameObject* hidden = w.Canvas("Hidden", 9);
  hidden->SetActive(false);
  GameObject* off = w.Canvas("Off", 7);
  off->GetComponent<engine::Canvas>()->SetEnabled(false);
  auto strip = w.Strip();
  WXDigitsCanvasBatch* b = WXDigitsCanvasBatch::Ensure(nullptr, strip);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->gameObject()->parent(), top);
  EXPECT_EQ(b->gameObject()->name(), "WXDigitsCanvasBatch");
  EXPECT_EQ(b->atlas, strip);
  EXPECT_FALSE(b->debugEmitCenterOnEnable);
  // A batch made by Ensure has the test emission off, so it starts without characters.
  EXPECT_EQ(b->alive, 0);
  EXPECT_NE(b->GetComponent<engine::MeshGraphic>(), nullptr);
  auto* rt = b->rectTransform();
  EXPECT_EQ(rt->anchorMin, (Vec2{0, 0}));
  EXPECT_EQ(rt->anchorMax, (Vec2{1, 1}));
  EXPECT_EQ(rt->sizeDelta, (Vec2{0, 0}));
  EXPECT_EQ(WXDigitsCanvasBatch::Instance.get(), b);
  EXPECT_EQ(WXDigitsCanvasBatch::Ensure(), b);
  EXPECT_TRUE(b->hasStorage());
}

TEST_F(EnsureBatch, PicksTheFirstCanvasWhenNoneIsActiveAndNothingWithoutACanvas) {
  engine::LogCapture log;
  EXPECT_EQ(WXDigitsCanvasBatch::Ensure(), nullptr);
  EXPECT_TRUE(log.Contains("[WXDigitsCanvasBatch] 场景中没有 Canvas。"));
  WXDigitsCanvasBatch::EmitUI(-5, {1, 1});  // nothing to emit into, nothing thrown
  GameObject* a = w.Canvas("A", 3);
  GameObject* b = w.Canvas("B", 8);
  a->SetActive(false);
  b->SetActive(false);
  // With no active canvas the sorting order is not considered: A wins as the first one, although B
  // has 8 against its 3. Once B is active it is preferred.
  EXPECT_EQ(WXDigitsCanvasBatch::PickTopCanvas(), a->GetComponent<engine::Canvas>());
  b->SetActive(true);
  EXPECT_EQ(WXDigitsCanvasBatch::PickTopCanvas(), b->GetComponent<engine::Canvas>());
}

// An atlas passed to Ensure repairs an existing batch that has none, but one that is already set
// is kept, so later callers cannot swap the picture.
TEST_F(EnsureBatch, ForceAtlasFillsOnlyAMissingAtlas) {
  GameObject* canvas = w.Canvas();
  auto* b = w.Batch(canvas, nullptr);
  auto strip = w.Strip();
  EXPECT_EQ(WXDigitsCanvasBatch::Ensure(nullptr, strip), b);
  EXPECT_EQ(b->atlas, strip);
  auto other = std::make_shared<engine::Texture>();
  WXDigitsCanvasBatch::Ensure(nullptr, other);
  EXPECT_EQ(b->atlas, strip);
}

TEST_F(EnsureBatch, WorldPointsThroughTheCanvasCameraLandInTheRectangleFromItsLowerLeft) {
  auto* camObj = GameObject::Create("Main Camera");
  camObj->transform()->SetPosition({3, 4, -10});
  auto* cam = camObj->AddComponent<engine::Camera>();
  cam->orthographic = true;
  // Half the visible height, so 24 world units cover the 2400 canvas units. The camera stands at x
  // 3 and y 4, which makes the world point (3, 4) the middle of the canvas.
  cam->orthographicSize = 12;
  cam->isMain = true;
  GameObject* canvas = w.Canvas();
  auto* c = canvas->GetComponent<engine::Canvas>();
  c->renderMode = engine::RenderMode::ScreenSpaceCamera;
  c->worldCamera = cam;
  c->planeDistance = 10;
  auto* b = w.Batch(canvas, w.Strip());
  engine::Canvas::ForceUpdateCanvases();
  Vec2 at;
  ASSERT_TRUE(b->WorldToAnchored({3, 4, 0}, nullptr, at));
  EXPECT_NEAR(at.x, 540, 1e-2);
  EXPECT_NEAR(at.y, 1200, 1e-2);
  // 24 world units of height are 2400 canvas units: one world unit right is 100 units.
  ASSERT_TRUE(b->WorldToAnchored({4, 4, 0}, nullptr, at));
  EXPECT_NEAR(at.x, 640, 1e-2);
  // A point behind the camera still has a place.
  ASSERT_TRUE(b->WorldToAnchored({3, 5, -50}, nullptr, at));
  // One world unit above the camera is 1200 + 100; depth has no influence in an orthographic view.
  EXPECT_NEAR(at.y, 1300, 1e-2);
  WXDigitsCanvasBatch::EmitWorld(-12, {4, 4, 0}, nullptr, WXDigitsCanvasBatch::kWhite, 60, 1, 0.0f, 0.0f, 0.0f, {});
  ASSERT_EQ(b->alive, 3);
  // The position holds the emission point for each character, with the spread kept in xofs, so the
  // middle one is no special case here.
  EXPECT_NEAR(b->posX[1], 640, 1e-2);
}

}  // namespace
