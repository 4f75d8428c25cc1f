/*
 * Checks the meshes an image adds to a draw list when its material shifts the picture or lets a
 * band of light sweep over it. The fixture holds one image of 200 x 100 with its own material. A
 * test sets material values, draws the image into the list again and looks at vertices, texture
 * coordinates and colours, so no renderer takes part.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <variant>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/MaterialLooks.h"
#include "support/Harness.h"

namespace {

using engine::Vec2;

class MaterialLooks : public ::testing::Test {
 protected:
  MaterialLooks() {
    img = engine::GameObject::Create("Bg", nullptr, true)->AddComponent<engine::Image>();
    img->rectTransform()->sizeDelta = {200, 100};
    img->material = std::make_shared<engine::Material>("ui-default");
  }
  // The pointers lead into the fixture's list, which the next call clears, so use them before
  // calling this again.
  std::vector<const engine::MeshItem*> Meshes() {
    list.Clear();
    img->AddDrawItems(list);
    std::vector<const engine::MeshItem*> out;
    for (const auto& item : list.items())
      if (auto* m = std::get_if<engine::MeshItem>(&item)) out.push_back(m);
    return out;
  }
  testing_support::Harness h;
  engine::Image* img = nullptr;
  engine::DrawList list;
};

TEST_F(MaterialLooks, AnOffsetWrapsThePictureInsideTheQuad) {
  struct OffsetCase {
    Vec2 offset;
    size_t quads;
  };
  // Only the fraction of an offset counts: {2, -1} leaves one quad. A fraction on one axis cuts
  // the quad in two, and on both axes, as with {1.25, -0.5}, in four.
  const OffsetCase cases[] = {{{0, 0}, 1}, {{2, -1}, 1}, {{0.25f, 0}, 2}, {{0, 0.5f}, 2}, {{1.25f, -0.5f}, 4}};
  for (const auto& c : cases) {
    img->material->mainTextureOffset = c.offset;
    auto meshes = Meshes();
    ASSERT_EQ(meshes.size(), 1u);
    EXPECT_EQ(meshes[0]->mesh->vertices.size(), 4 * c.quads) << c.offset.x << "," << c.offset.y;
    EXPECT_EQ(meshes[0]->mesh->triangles.size(), 6 * c.quads) << c.offset.x << "," << c.offset.y;
  }
  // A quarter to the right: the left three quarters show the picture from u 0.25 on.
  img->material->mainTextureOffset = {0.25f, 0};
  const engine::Mesh& m = *Meshes()[0]->mesh;
  EXPECT_EQ(m.vertices[0], (engine::Vec3{-100, -50, 0}));
  EXPECT_EQ(m.uv[0], (Vec2{0.25f, 0}));
  // The first quad ends three quarters across, at -100 + 150 = 50, where u reaches 1. The second
  // begins there with u 0 and runs to 0.25.
  EXPECT_EQ(m.vertices[2], (engine::Vec3{50, 50, 0}));
  EXPECT_EQ(m.uv[2], (Vec2{1, 1}));
  EXPECT_EQ(m.vertices[4], (engine::Vec3{50, -50, 0}));
  EXPECT_EQ(m.uv[4], (Vec2{0, 0}));
  EXPECT_EQ(m.uv[6], (Vec2{0.25f, 1}));
}

TEST_F(MaterialLooks, TheFlowingLightIsABandOnlyWhileItSweeps) {
  img->material->shader = engine::material_looks::kFlowLightShader;
  img->material->SetFloat("_Duration", 1);
  img->material->SetFloat("_Width", 1);
  img->material->SetFloat("_Angle", 0);
  img->material->SetColor("_FlowColor", {1, 1, 0.5f, 1});
  struct SweepCase {
    float time;
    bool band;
    float centre;  // x of the brightest vertices
  };
  // Width: a quarter of 200; the centre runs from -125 to 125.
  const SweepCase cases[] = {{0, false, 0}, {0.5f, true, 0}, {0.25f, true, -62.5f}, {0.98f, true, 120}, {1, false, 0}};
  for (const auto& c : cases) {
    img->material->SetFloat("_TimeFtd", c.time);
    auto meshes = Meshes();
    ASSERT_EQ(meshes.size(), c.band ? 2u : 1u) << c.time;
    if (!c.band) continue;
    const engine::Mesh& band = *meshes[1]->mesh;
    EXPECT_FALSE(meshes[1]->texture);
    for (size_t i = 0; i < band.vertices.size(); ++i) {
      // The band is cut to the quad: at 0.98 it would reach from 95 to 145, but must stop at 100.
      EXPECT_GE(band.vertices[i].x, -100) << c.time;
      EXPECT_LE(band.vertices[i].x, 100) << c.time;
      const float d = std::fabs(band.vertices[i].x - c.centre);
      if (d < 0.01f) {
        // The flow colour's blue of 0.5 is 127.5 of 255, rounded up to 128.
        EXPECT_EQ(band.colors[i], (engine::Color32{255, 255, 128, 255})) << c.time;
      }
      // Half the band's width of 50 from the centre, the light has faded out completely.
      if (std::fabs(d - 25) < 0.01f) {
        EXPECT_EQ(band.colors[i].a, 0) << c.time;
      }
    }
  }
}

TEST_F(MaterialLooks, AnotherShaderDrawsNoBand) {
  img->material->SetFloat("_Duration", 1);
  // Halfway through a sweep, where the flowing light would show its band; the values alone do not
  // draw it without that shader.
  img->material->SetFloat("_TimeFtd", 0.5f);
  EXPECT_EQ(Meshes().size(), 1u);
}

}  // namespace
