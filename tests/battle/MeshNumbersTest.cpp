/*
 * Checks the damage and heal numbers that are drawn together as one mesh. Each test builds a
 * component on the fixture's canvas, shows numbers through its calls, lets time pass with the
 * world's steps, and then reads back the list of live numbers and the mesh. The list is the state
 * that movement and expiry work on, and the mesh is derived from it, so a test that writes a
 * number's fields by hand has to ask for a rebuild before it looks at vertices. The rest covers
 * placement through cameras and pivots, the choice of shader and texture, and the shared instance.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "BattleTestUtil.h"
#include "battle/DigitGlyphs.h"
#include "battle/MeshDamageNumbers.h"
#include "engine/platform/Random.h"
#include "engine/render/null/HeadlessRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"
#include "engine/scene/FindObjects.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Material.h"

using battletest::BattleWorld;
using engine::GameObject;
using engine::Vec2;

namespace {

class MeshNumbers : public testing::Test {
 protected:
  MeshNumbers() {
    canvas = w.Canvas();
    // The layout pass gives the canvas its size before any test places a number by it.
    engine::Canvas::ForceUpdateCanvases();
  }
  MeshDamageNumbers* Make(Vec2 pivot = {0.5f, 0.5f}) {
    auto* g = GameObject::Create("Numbers", canvas, true);
    // The object stays inactive until its pivot and atlas are set, so the component first becomes
    // active with both in place.
    g->SetActive(false);
    BattleWorld::Stretch(g);
    g->rectTransform()->pivot = pivot;
    auto* n = g->AddComponent<MeshDamageNumbers>();
    n->numberAtlas = w.Strip();
    g->SetActive(true);
    return n;
  }
  // The glyphs of the mesh in order, read back from the texture coordinates of each quad.
  static std::vector<int> GlyphsOf(MeshDamageNumbers* n) {
    const engine::Mesh& m = n->mesh();
    std::vector<int> out;
    // The strip holds 12 equal cells, so a quad's left edge times 12 is its glyph index. The added
    // 0.5 rounds: glyph 7 has u = 0.5833, which may come back as 6.9999 and would otherwise be cut
    // to 6. The bound v + 3 skips an incomplete last quad.
    for (size_t v = 0; v + 3 < m.uv.size(); v += 4) out.push_back(static_cast<int>(m.uv[v].x * 12 + 0.5f));
    return out;
  }

  BattleWorld w;
  GameObject* canvas = nullptr;
};

TEST_F(MeshNumbers, ZeroDamageAndZeroHealAddNothing) {
  auto* n = Make();
  n->ShowDamage(0, {10, 10});
  n->ShowHeal(0, {10, 10});
  EXPECT_TRUE(n->activeNumbers.empty());
  // Only zero is dropped. A negative amount still makes a number, so the list ends with two
  // entries.
  n->ShowDamage(-3, {10, 10});
  n->ShowHeal(4, {10, 10});
  EXPECT_EQ(n->activeNumbers.size(), 2u);
}

TEST_F(MeshNumbers, ANumberMovesByDampedVelocityAndGravity) {
  auto* n = Make();
  n->ShowDamage(5, {100, 200});
  // The reference stays good because no number is added or removed while it is in use.
  DamageNumber& d = n->activeNumbers[0];
  d.velocity = {50, 180};
  d.gravity = 980;
  d.damping = 0.2f;
  w.Step(0.1f);
  // Gravity comes first, then damping, and the new velocity moves the number. For y: 180 - 980 x
  // 0.1 = 82, times 1 - 0.2 x 0.1 = 0.98 gives 80.36, which is 8.036 units in 0.1 s. For x: 50 x
  // 0.98 = 49, which is 4.9 units. Damping before gravity would give 78.4 for y.
  EXPECT_NEAR(d.velocity.x, 49, 1e-4);
  EXPECT_NEAR(d.velocity.y, 80.36, 1e-4);
  EXPECT_NEAR(d.position.x, 100 + 4.9, 1e-4);
  EXPECT_NEAR(d.position.y, 200 + 8.036, 1e-4);
}

TEST_F(MeshNumbers, DamageAndHealNumbersStartWithTheirOwnSettings) {
  auto* n = Make();
  // The start speed and offset are drawn at random. The seed makes a failure repeatable, while the
  // checks below ask only for the ranges.
  engine::Random::Seed(3);
  for (int i = 0; i < 50; ++i) {
    n->ShowDamage(10, {0, 0}, i % 2 == 0);
    n->ShowHeal(10, {0, 0});
  }
  for (size_t i = 0; i < n->activeNumbers.size(); ++i) {
    const DamageNumber& d = n->activeNumbers[i];
    // Damage and heal alternate in the list, so odd entries are heals. Entry 2k is the damage of
    // pass k, and that is critical for even k, hence i % 4 == 0: entry 4 comes from pass 2 and is
    // critical, entry 2 from pass 1 is not.
    bool heal = i % 2 == 1;
    float spread = heal ? 40 : 80, offset = heal ? 3 : 5;
    EXPECT_LE(std::abs(d.velocity.x), spread);
    EXPECT_LE(std::abs(d.horizontalOffset), offset);
    EXPECT_FLOAT_EQ(d.velocity.y, heal ? 144 : 180);
    EXPECT_FLOAT_EQ(d.gravity, heal ? 686 : 980);
    EXPECT_FLOAT_EQ(d.duration, heal ? 1.8f : 1.2f);
    EXPECT_EQ(d.size, 36);
    engine::Color want = heal ? n->healColor : (i % 4 == 0 ? n->criticalDamageColor : n->defaultDamageColor);
    EXPECT_EQ(d.color, want);
    EXPECT_EQ(d.isCritical, !heal && i % 4 == 0);
  }
  // A duration passed by the caller takes the place of the 1.2 s default.
  n->ShowDamage(1, {0, 0}, false, 3);
  EXPECT_FLOAT_EQ(n->activeNumbers.back().duration, 3);
}

TEST_F(MeshNumbers, ANumberPastItsLifetimeGoesInTheNextFrameEvenALongOne) {
  auto* n = Make();
  n->ShowDamage(12, {100, 100}, false, 0.5f);
  w.Step(0.1f);
  EXPECT_EQ(n->activeNumbers.size(), 1u);
  // One frame of 5 s goes far beyond the 0.5 s lifetime. The number has to be gone after that
  // single frame, not one frame later.
  w.Step(5.0f);
  EXPECT_TRUE(n->activeNumbers.empty());
  // The last number's glyphs leave the mesh with it.
  EXPECT_TRUE(n->mesh().vertices.empty());
}

TEST_F(MeshNumbers, TheGlyphLimitCutsTheMeshNotTheNumbers) {
  auto* n = Make();
  n->maxCharacters = 3;
  n->ShowDamage(12, {100, 100});
  n->ShowDamage(345, {300, 100});
  // The limit counts glyphs across all numbers and may cut inside one: 12 uses two of the three,
  // so 345 gets only its first digit. Three quads of two triangles make 18 indices.
  EXPECT_EQ(GlyphsOf(n), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(n->mesh().triangles.size(), 18u);
  // The number that was cut short is still tracked and goes on living like the other.
  w.Step(0.1f);
  EXPECT_EQ(n->activeNumbers.size(), 2u);
}

TEST_F(MeshNumbers, GlyphsStandAtTheirSpacingInTheNumbersColour) {
  auto* n = Make();
  // The minus sign takes a glyph of its own in front of the digits, so -47 needs three quads, or
  // 12 vertices.
  n->ShowDamage(-47, {500, 600}, true);
  DamageNumber& d = n->activeNumbers[0];
  d.horizontalOffset = 0;
  // The random offset was overwritten by hand, so the mesh must be built again before its vertices
  // match the field.
  n->MeshChanged();
  const engine::Mesh& m = n->mesh();
  ASSERT_EQ(m.vertices.size(), 12u);
  EXPECT_EQ(GlyphsOf(n), (std::vector<int>{DigitGlyphs::kMinus, 4, 7}));
  // Centres 0.7 x 36 apart around the number's x; the rectangle's centre pivot is at (540, 1200).
  for (int j = 0; j < 3; ++j) {
    size_t v = static_cast<size_t>(j) * 4;
    // For three glyphs this gives -65.2, -40 and -14.8. The middle one sits at 500 - 540 = -40, so
    // the row is centred on the number. The quads are 36 wide but only 25.2 apart, so neighbours
    // overlap by 10.8.
    float cx = 500 - 36 * 2 * 0.7f / 2 + 36 * j * 0.7f - 540;
    EXPECT_NEAR((m.vertices[v].x + m.vertices[v + 1].x) / 2, cx, 1e-3);
    EXPECT_NEAR(m.vertices[v + 1].x - m.vertices[v].x, 36, 1e-3);
    EXPECT_NEAR(m.vertices[v].y, 600 - 1200 - 18, 1e-3);
    EXPECT_NEAR(m.vertices[v + 3].y, 600 - 1200 + 18, 1e-3);
  }
  // Yellow (1, 235/255, 4/255) as 8-bit channels.
  EXPECT_EQ(m.colors[0], (engine::Color32{255, 235, 4, 255}));
}

TEST_F(MeshNumbers, PositionsCountFromTheLowerLeftCornerWhateverThePivot) {
  // The mesh lives in coordinates that start at the pivot, while positions count from the corner.
  // With pivot (0.25, 0.75) on a 1080 x 2400 rectangle the corner is at (-270, -1800), so a
  // missing or wrong shift shows up in at least one of these cases.
  for (Vec2 pivot : {Vec2{0.5f, 0.5f}, Vec2{0, 0}, Vec2{1, 1}, Vec2{0.25f, 0.75f}}) {
    auto* n = Make(pivot);
    engine::Canvas::ForceUpdateCanvases();
    // A height of 18 is half a glyph of 36, which puts the quad's lower edge exactly on the bottom
    // of the rectangle.
    n->ShowDamage(1, {0, 18});
    n->activeNumbers[0].horizontalOffset = 0;
    n->MeshChanged();
    const engine::Mesh& m = n->mesh();
    ASSERT_EQ(m.vertices.size(), 4u);
    engine::Rect box = n->rectTransform()->rect();
    // The glyph centred on the rectangle's left edge, resting on its bottom edge.
    EXPECT_NEAR((m.vertices[0].x + m.vertices[1].x) / 2, box.xMin(), 1e-3) << pivot.x;
    EXPECT_NEAR(m.vertices[0].y, box.yMin(), 1e-3) << pivot.y;
    GameObject::Destroy(n->gameObject());
    // The instance is static and outlives a pass of the loop, so it is cleared by hand, and the
    // step lets the destruction finish before the next component is made.
    MeshDamageNumbers::instance.reset();
    w.Step();
  }
}

TEST_F(MeshNumbers, AWorldPointSeenThroughTheCanvasCameraLandsWhereItIsSeen) {
  auto* camObj = GameObject::Create("Main Camera");
  camObj->transform()->SetPosition({0, 0, -10});
  auto* cam = camObj->AddComponent<engine::Camera>();
  // Half the view is 12 world units high, so 24 units span the 2400 canvas units, which is where
  // the factor of 100 comes from.
  cam->orthographicSize = 12;
  cam->isMain = true;
  auto* c = canvas->GetComponent<engine::Canvas>();
  c->renderMode = engine::RenderMode::ScreenSpaceCamera;
  c->worldCamera = cam;
  // With the camera at z = -10 this distance puts the canvas in the plane z = 0, the same plane as
  // the world points used below.
  c->planeDistance = 10;
  auto* n = Make({0, 0});
  engine::Canvas::ForceUpdateCanvases();
  n->ShowDamageWorld(8, {2, -3, 0});
  ASSERT_EQ(n->activeNumbers.size(), 1u);
  // 100 canvas units per world unit, from the lower-left corner of the 1080 x 2400 rectangle.
  EXPECT_NEAR(n->activeNumbers[0].position.x, 540 + 200, 1e-2);
  EXPECT_NEAR(n->activeNumbers[0].position.y, 1200 - 300, 1e-2);
  // Here the camera is passed in explicitly. The world origin lies on its axis and so lands at
  // half the canvas height.
  n->ShowHealWorld(9, {0, 0, 0}, cam);
  EXPECT_NEAR(n->activeNumbers[1].position.y, 1200, 1e-2);
}

TEST_F(MeshNumbers, WithoutAnyCameraTheWorldOperationsShowNothing) {
  auto* n = Make();
  // Neither the fixture nor this test makes a camera, so a world point cannot be turned into a
  // canvas position, and no number is added.
  n->ShowDamageWorld(8, {2, -3, 0});
  n->ShowHealWorld(8, {2, -3, 0});
  EXPECT_TRUE(n->activeNumbers.empty());
}

TEST_F(MeshNumbers, WithoutAGlyphPictureNothingIsDrawnAndNumbersStillExpire) {
  auto* n = Make();
  n->numberAtlas.reset();
  n->ShowDamage(77, {10, 10}, false, 0.2f);
  EXPECT_TRUE(n->mesh().vertices.empty());
  // The first frame of 0.3 s already exceeds the 0.2 s lifetime. Expiry therefore does not depend
  // on there being anything to draw.
  w.Step(0.3f, 2);
  EXPECT_TRUE(n->activeNumbers.empty());
}

TEST_F(MeshNumbers, TakesTheFirstDefaultShaderTheRendererDrawsAndShowsTheGlyphPicture) {
  // The lit shader is missing from this renderer, so the choice made for a new component falls to
  // the sprite default.
  EXPECT_EQ(engine::Shader::Find(engine::Shader::kSpriteLit2D), nullptr);
  ASSERT_NE(engine::Shader::Find(engine::Shader::kSpriteDefault), nullptr);
  ASSERT_NE(engine::Shader::Find(engine::Shader::kUiDefault), nullptr);
  EXPECT_EQ(engine::Shader::Find("no-such-shader"), nullptr);
  auto* n = Make();
  ASSERT_TRUE(n->material);
  EXPECT_EQ(n->material->shader, engine::Shader::kSpriteDefault);
  EXPECT_EQ(n->material->mainTexture, n->numberAtlas);
  EXPECT_EQ(n->mainTexture(), n->numberAtlas);
  EXPECT_FALSE(n->raycastTarget);
  // A material of one of the three defaults is kept; any other is replaced.
  auto make = [&](const std::string& shader) {
    auto* g = GameObject::Create("Other", canvas, true);
    // The material has to be in place before activation, because that is when it is kept or
    // replaced. No atlas is set, which the last checks rely on.
    g->SetActive(false);
    auto* m = g->AddComponent<MeshDamageNumbers>();
    m->material = std::make_shared<engine::Material>(shader);
    g->SetActive(true);
    return m;
  };
  EXPECT_EQ(make(std::string(engine::Shader::kUiDefault))->material->shader, engine::Shader::kUiDefault);
  // The lit shader is kept although this renderer cannot find it: an assigned material is judged
  // by its shader's name, not by whether the shader can be drawn.
  EXPECT_EQ(make(std::string(engine::Shader::kSpriteLit2D))->material->shader, engine::Shader::kSpriteLit2D);
  EXPECT_EQ(make("fancy-glow")->material->shader, engine::Shader::kSpriteDefault);
  // Without a picture: the material's texture, else plain white.
  auto* bare = make("fancy-glow");
  EXPECT_EQ(bare->mainTexture(), nullptr);
  bare->material->mainTexture = w.Strip();
  EXPECT_EQ(bare->mainTexture(), bare->material->mainTexture);
}

TEST_F(MeshNumbers, InstanceKeepsTheFirstFindsAnInactiveOneOrMakesOneUnderACanvas) {
  // The fixture makes no numbers component, so the first call has nothing to find and must create
  // one.
  EXPECT_EQ(MeshDamageNumbers::instance.get(), nullptr);
  MeshDamageNumbers* made = MeshDamageNumbers::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->gameObject()->name(), "DamageNumbers");
  EXPECT_EQ(made->gameObject()->parent(), canvas);
  EXPECT_NE(made->rectTransform(), nullptr);
  auto* second = Make();
  // A second component that becomes active does not displace the one already held.
  EXPECT_EQ(MeshDamageNumbers::Instance(), made);
  GameObject::Destroy(made->gameObject());
  w.Step();
  // The held one is gone: an existing one is found, inactive or not.
  second->gameObject()->SetActive(false);
  EXPECT_EQ(MeshDamageNumbers::Instance(), second);
}

TEST_F(MeshNumbers, ClearAllEmptiesTheScreen) {
  auto* n = Make();
  n->ShowDamage(5, {1, 1});
  n->ShowHeal(5, {1, 1});
  // The mesh is known to be filled here, so its emptiness after the clear means something. No step
  // runs in between: the clear takes effect at once.
  EXPECT_FALSE(n->mesh().vertices.empty());
  n->ClearAll();
  EXPECT_TRUE(n->activeNumbers.empty());
  EXPECT_TRUE(n->mesh().vertices.empty());
}

TEST_F(MeshNumbers, AllNumbersAreOneDraw) {
  auto* n = Make();
  w.h.runtime().render().SetPaintHeadless(true);
  for (int i = 0; i < 30; ++i) n->ShowDamage(100 + i, {30.0f * i, 500});
  w.Step();
  // A cast to a reference throws if the current renderer is of another type, so the test cannot go
  // on with the wrong one.
  auto& headless = dynamic_cast<engine::HeadlessRenderer&>(engine::Renderer::Current());
  ASSERT_EQ(headless.draws().size(), 1u);
  // The values 100 to 129 have three digits each, so 90 quads make 180 triangles, all in the one
  // draw.
  EXPECT_EQ(headless.draws()[0].triangles, 30 * 3 * 2);
  EXPECT_EQ(headless.draws()[0].imageWidth, 144);
}

}  // namespace
