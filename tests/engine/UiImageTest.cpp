#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "UiTestUtil.h"
#include "engine/assets/Instantiate.h"
#include "engine/ui/ColorUtility.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/VertexHelper.h"

using namespace engine;

namespace {

struct Fixture {
  testing_support::Harness h;
  GameObject* canvas;
  Fixture() {
    h.runtime().assets().AddRoot(testing_support::FixturePath("ui"));
    Screen::SetSize(1080, 2400);
    canvas = uitest::MakeCanvas();
  }
  AssetStore& store() { return h.runtime().assets(); }
};

Image* MakeSized(GameObject* parent, Vec2 size) {
  return uitest::MakeImage("Img", parent, {}, size)->GetComponent<Image>();
}

// The distinct x (or y) positions of a mesh's vertices, sorted.
std::vector<float> Coords(const Mesh& m, bool x) {
  std::vector<float> v;
  for (auto& p : m.vertices) v.push_back(x ? p.x : p.y);
  std::sort(v.begin(), v.end());
  v.erase(std::unique(v.begin(), v.end(), [](float a, float b) { return std::fabs(a - b) < 1e-4f; }), v.end());
  return v;
}

}  // namespace

TEST(UiImages, PicturesAndAtlasSpritesByAddress) {
  Fixture f;
  // A picture's size comes from its header.
  auto tex = f.store().LoadSync<Texture2D>("Texture/icon.png");
  ASSERT_TRUE(tex);
  EXPECT_EQ(tex->width, 64);
  EXPECT_EQ(tex->height, 32);
  auto whole = tex->WholeSprite();
  EXPECT_EQ(whole->rect, Rect(0, 0, 64, 32));
  EXPECT_EQ(whole->pivot, Vec2(0.5f, 0.5f));
  EXPECT_EQ(whole->texture, tex);

  // Atlas sprites answer a frame later, like every load.
  std::shared_ptr<Sprite> btn;
  f.store().LoadAsync<Sprite>("Atlas/ui_test.spriteatlas[btn].sprite", [&](std::shared_ptr<Sprite> s) { btn = s; });
  f.h.Step();
  ASSERT_TRUE(btn);
  EXPECT_FALSE(btn->placeholder);
  EXPECT_EQ(btn->name, "btn");
  EXPECT_EQ(btn->rect.size(), Vec2(40, 20));

  // A sprite without a picture is a placeholder carrying its name, and still answers.
  std::shared_ptr<Sprite> missing;
  f.store().LoadAsync<Sprite>("Atlas/ui_test.spriteatlas[anniu-hui].sprite", [&](std::shared_ptr<Sprite> s) { missing = s; });
  f.h.Step(1.0f / 60, 2);
  ASSERT_TRUE(missing);
  EXPECT_TRUE(missing->placeholder);
  EXPECT_EQ(missing->name, "anniu-hui");
  EXPECT_FALSE(f.h.log().Contains("", LogLevel::Error));

  // A missing or damaged picture never answers (the damaged one is reported).
  bool answered = false;
  f.store().LoadAsync<Texture2D>("Texture/none.png", [&](auto) { answered = true; });
  f.store().LoadAsync<Texture2D>("Texture/broken.png", [&](auto) { answered = true; });
  f.h.Step(1.0f / 60, 2);
  EXPECT_FALSE(answered);
  EXPECT_TRUE(f.h.log().Contains("Not a PNG or JPEG picture: Texture/broken.png", LogLevel::Warning));

  // The atlas itself lists its sprites.
  auto atlas = f.store().LoadSync<SpriteAtlas>("Atlas/ui_test.spriteatlas");
  ASSERT_TRUE(atlas);
  EXPECT_EQ(atlas->spriteNames(), (std::vector<std::string>{"btn", "star"}));
  EXPECT_FALSE(atlas->GetSprite("star")->placeholder);
  EXPECT_TRUE(atlas->GetSprite("nope")->placeholder);

  std::string a, s;
  EXPECT_TRUE(ParseAtlasSpriteAddress("Texture/Atlas/ui_common.spriteatlas[rank1].sprite", a, s));
  EXPECT_EQ(a, "Texture/Atlas/ui_common.spriteatlas");
  EXPECT_EQ(s, "rank1");
  EXPECT_FALSE(ParseAtlasSpriteAddress("Atlas/x.spriteatlas[../../etc].sprite", a, s));
  EXPECT_FALSE(ParseAtlasSpriteAddress("Atlas/x.spriteatlas[].sprite", a, s));
}

TEST(UiImages, SpriteFieldsInTemplatesNeverFailForMissingArt) {
  Fixture f;
  auto doc = nlohmann::json::parse(R"({
    "name": "Cell", "rect": {"sizeDelta": [10, 10]},
    "components": [{"type": "Image", "fields": {
      "sprite": "Atlas/ui_test.spriteatlas[star].sprite",
      "overrideSprite": "Atlas/ui_test.spriteatlas[gone].sprite",
      "type": "Sliced", "fillMethod": 0, "fillAmount": 0.5, "color": "#FF000080"}},
     {"type": "RawImage", "fields": {"texture": "Texture/icon.png", "uvRect": [0, 0, 0.5, 1]}}]
  })");
  std::vector<std::string> errors;
  InstantiateOptions opt;
  opt.errors = &errors;
  GameObject* g = Instantiate(doc, f.canvas, opt);
  EXPECT_TRUE(errors.empty()) << errors.front();
  auto* img = g->GetComponent<Image>();
  EXPECT_EQ(img->sprite->name, "star");
  EXPECT_TRUE(img->overrideSprite->placeholder);
  EXPECT_EQ(img->activeSprite(), img->overrideSprite);
  EXPECT_EQ(img->type, Image::Type::Sliced);
  EXPECT_NEAR(img->color.a, 128 / 255.0f, 1e-6f);
  auto* raw = g->GetComponent<RawImage>();
  raw->SetNativeSize();
  EXPECT_EQ(g->rectTransform()->sizeDelta, Vec2(32, 32));
  // A wrong value is still an error of the template.
  auto bad = nlohmann::json::parse(R"({"name": "Bad", "rect": {}, "components": [{"type": "Image", "fields": {"type": "Bent"}}]})");
  errors.clear();
  Instantiate(bad, f.canvas, opt);
  EXPECT_EQ(errors.size(), 1u);
}

TEST(UiImages, NativeSizeAndPreferredSize) {
  Fixture f;
  Image* img = MakeSized(f.canvas, {10, 10});
  img->sprite = f.store().LoadSync<Texture2D>("Texture/icon.png")->WholeSprite();
  img->rectTransform()->anchorMin = {0, 0};
  img->rectTransform()->anchorMax = {1, 1};
  img->SetNativeSize();
  EXPECT_EQ(img->rectTransform()->anchorMax, Vec2(0, 0));
  EXPECT_EQ(img->rectTransform()->rect().size(), Vec2(64, 32));
  EXPECT_FLOAT_EQ(img->preferredWidth(), 64);
  img->sprite->pixelsPerUnit = 200;  // a denser picture is half as large
  img->SetNativeSize();
  EXPECT_EQ(img->rectTransform()->rect().size(), Vec2(32, 16));
}

TEST(UiImages, MeshesOfSimpleSlicedFilledAndTiledImages) {
  Fixture f;
  Image* img = MakeSized(f.canvas, {200, 100});
  auto tex = f.store().LoadSync<Texture2D>("Texture/icon.png");
  auto sprite = Sprite::Create(tex, Rect(0, 0, 64, 32), {0.5f, 0.5f}, 100, {10, 5, 10, 5});
  img->sprite = sprite;
  img->color = {1, 0, 0, 1};

  const Mesh& simple = img->mesh();
  EXPECT_EQ(simple.vertexCount(), 4);
  EXPECT_EQ(simple.triangles.size(), 6u);
  EXPECT_EQ(Coords(simple, true), (std::vector<float>{-100, 100}));
  EXPECT_EQ(simple.colors[0], Color32(255, 0, 0, 255));

  img->type = Image::Type::Sliced;  // a state change rebuilds the mesh
  const Mesh& sliced = img->mesh();
  EXPECT_EQ(sliced.vertexCount(), 36);
  EXPECT_EQ(Coords(sliced, true), (std::vector<float>{-100, -90, 90, 100}));
  EXPECT_EQ(Coords(sliced, false), (std::vector<float>{-50, -45, 45, 50}));
  img->fillCenter = false;
  EXPECT_EQ(img->mesh().vertexCount(), 32);
  // Borders wider than the rectangle shrink together.
  img->rectTransform()->sizeDelta = {10, 100};
  EXPECT_EQ(Coords(img->mesh(), true), (std::vector<float>{-5, 0, 5}));
  img->rectTransform()->sizeDelta = {200, 100};

  img->type = Image::Type::Filled;
  img->fillMethod = Image::FillMethod::Horizontal;
  img->fillAmount = 0.25f;
  img->fillOrigin = 1;  // from the right
  const Mesh& filled = img->mesh();
  EXPECT_EQ(Coords(filled, true), (std::vector<float>{50, 100}));
  EXPECT_NEAR(filled.uv[0].x, 0.75f, 1e-6f);
  img->fillAmount = 0;
  EXPECT_EQ(img->mesh().vertexCount(), 0);

  // A radial fill of a quarter from the bottom, clockwise: the lower-left quarter of the
  // rectangle, from the bottom centre round to the left centre.
  img->fillMethod = Image::FillMethod::Radial360;
  img->fillOrigin = 0;
  img->fillAmount = 0.25f;
  const Mesh& radial = img->mesh();
  ASSERT_EQ(radial.vertexCount(), 4);  // centre, bottom middle, lower-left corner, left middle
  EXPECT_EQ(radial.vertices[1], Vec3(0, -50, 0));
  EXPECT_EQ(radial.vertices[2], Vec3(-100, -50, 0));
  EXPECT_EQ(radial.vertices[3], Vec3(-100, 0, 0));
  img->fillAmount = 0.6f;  // 216 degrees: past the upper-left corner, short of the upper-right
  EXPECT_EQ(img->mesh().vertexCount(), 1 + 4);

  // Tiled: the 44 x 22 centre of the sprite repeats over the inner area; the last tiles are cut.
  img->type = Image::Type::Tiled;
  img->fillCenter = true;
  const Mesh& tiled = img->mesh();
  std::vector<float> xs = Coords(tiled, true);
  EXPECT_EQ(xs.front(), -100);
  EXPECT_EQ(xs.back(), 100);
  EXPECT_NEAR(xs[2], -90 + 44, 1e-4f);
  EXPECT_EQ(tiled.triangles.size() % 6, 0u);

  // No sprite: a plain box.
  img->sprite.reset();
  img->type = Image::Type::Simple;
  EXPECT_EQ(img->mesh().vertexCount(), 4);
}

TEST(UiImages, ColoursAndVertexHelper) {
  Color c;
  EXPECT_TRUE(ColorUtility::TryParseHtmlString("#5D9343", c));
  EXPECT_EQ(Color32::From(c), Color32(0x5D, 0x93, 0x43, 255));
  EXPECT_TRUE(ColorUtility::TryParseHtmlString("#f0f000ff", c));
  EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(c), "F0F000FF");
  EXPECT_TRUE(ColorUtility::TryParseHtmlString("#FFF8", c));
  EXPECT_NEAR(c.a, 0x88 / 255.0f, 1e-6f);
  EXPECT_TRUE(ColorUtility::TryParseHtmlString("Yellow", c));
  EXPECT_EQ(c, Color(1, 1, 0, 1));
  EXPECT_FALSE(ColorUtility::TryParseHtmlString("#12345", c));
  EXPECT_FALSE(ColorUtility::TryParseHtmlString("#GG0000", c));
  // 8-bit channels round to the nearest, halves to even: 0.5 x 255 = 127.5 gives 128,
  // 0.502 x 255 = 128.01 gives 128, 0.498 x 255 = 126.99 gives 127.
  EXPECT_EQ(Color32::From({0.5f, 0.498f, 2, -1}), Color32(128, 127, 255, 0));
  EXPECT_EQ(Color32::From({235 / 255.0f, 4 / 255.0f, 1, 1}), Color32(235, 4, 255, 255));

  VertexHelper vh;
  vh.AddQuad({0, 0}, {10, 20}, Color32(1, 2, 3, 4), {0, 0}, {1, 1});
  UIVertex tri[3];
  for (int i = 0; i < 3; ++i) tri[i].position = {static_cast<float>(i), 0, 0};
  vh.AddUIVertexTriangleStream({tri[0], tri[1], tri[2]});
  EXPECT_EQ(vh.currentVertCount(), 7);
  EXPECT_EQ(vh.currentIndexCount(), 9);
  UIVertex v;
  vh.PopulateUIVertex(v, 2);
  EXPECT_EQ(v.position, Vec3(10, 20, 0));
  EXPECT_EQ(v.uv0, Vec2(1, 1));
  v.color = Color32(9, 9, 9, 9);
  vh.SetUIVertex(v, 2);
  Mesh m;
  vh.FillMesh(m);
  EXPECT_EQ(m.colors[2], Color32(9, 9, 9, 9));
  EXPECT_EQ(m.triangles, (std::vector<int>{0, 1, 2, 2, 3, 0, 4, 5, 6}));
  std::vector<UIVertex> stream;
  vh.GetUIVertexStream(stream);
  EXPECT_EQ(stream.size(), 9u);
}

namespace {
// A graphic with a mesh of its own, as the damage-number batches build theirs.
class DigitMesh : public MaskableGraphic {
 public:
  int quads = 0;
  void OnPopulateMesh(VertexHelper& vh) override {
    vh.Clear();
    for (int i = 0; i < quads; ++i)
      vh.AddQuad({i * 10.0f, 0}, {i * 10.0f + 8, 12}, Color32(255, 235, 4, 255), {i / 12.0f, 0}, {(i + 1) / 12.0f, 1});
  }
};
// Moves every vertex up, after the graphic's own mesh.
class Lift : public Component, public IMeshModifier {
 public:
  void ModifyMesh(VertexHelper& vh) override {
    for (int i = 0; i < vh.currentVertCount(); ++i) {
      UIVertex v;
      vh.PopulateUIVertex(v, i);
      v.position.y += 100;
      vh.SetUIVertex(v, i);
    }
  }
};
}  // namespace

TEST(UiImages, CustomMeshGraphicsRebuildWhenMarkedDirty) {
  Fixture f;
  auto* g = uitest::MakeRect("Digits", f.canvas);
  auto* digits = g->AddComponent<DigitMesh>();
  digits->quads = 2;
  EXPECT_EQ(digits->mesh().vertexCount(), 8);
  int builds = digits->meshBuildCount();
  digits->quads = 3;
  EXPECT_EQ(digits->mesh().vertexCount(), 8);  // nothing told it
  EXPECT_EQ(digits->meshBuildCount(), builds);
  digits->SetVerticesDirty();
  EXPECT_EQ(digits->mesh().vertexCount(), 12);
  g->AddComponent<Lift>();
  digits->SetVerticesDirty();
  EXPECT_FLOAT_EQ(digits->mesh().vertices[0].y, 100);
  // The draw list carries it like any graphic.
  std::vector<UiDrawItem> items;
  CollectUiDrawList(items);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].graphic, digits);
}
