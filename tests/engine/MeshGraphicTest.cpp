// Graphics whose owner fills their mesh, and the search of the loaded scenes by class.
#include <gtest/gtest.h>

#include "UiTestUtil.h"
#include "engine/render/null/HeadlessRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/FindObjects.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Material.h"
#include "engine/ui/MeshGraphic.h"
#include "support/Harness.h"

using namespace engine;
using testing_support::Harness;

namespace {

// A mesh graphic that writes `quads` quads across its rectangle whenever it is rebuilt.
class Strips : public MeshGraphic {
 public:
  int quads = 1;
  // Lets a test tell a rebuilt mesh from one that was kept, even when both look the same.
  int rebuilds = 0;

 protected:
  // Cuts the rectangle into upright strips of equal width. With 50 quads on a width of 400 each
  // strip is 8 wide. The vertices, colours and texture coordinates are pushed together so that
  // their counts stay equal.
  void RebuildMesh(Mesh& m) override {
    ++rebuilds;
    // The mesh still holds the last fill, and without this the new quads would be added to the old
    // ones.
    m.Clear();
    Rect r = rectTransform()->rect();
    float w = r.width / static_cast<float>(quads);
    for (int i = 0; i < quads; ++i) {
      // Read before the corners are pushed, so it is the index of this quad's first one. The
      // second quad has base 4 and triangles 4, 5, 6 and 4, 6, 7.
      int base = m.vertexCount();
      float x0 = r.xMin() + w * static_cast<float>(i);
      for (Vec2 p : {Vec2{x0, r.yMin()}, Vec2{x0 + w, r.yMin()}, Vec2{x0 + w, r.yMax()}, Vec2{x0, r.yMax()}}) {
        m.vertices.push_back({p.x, p.y, 0});
        m.colors.push_back({255, 0, 0, 255});
        m.uv.push_back({0, 0});
      }
      for (int t : {0, 1, 2, 0, 2, 3}) m.triangles.push_back(base + t);
    }
  }
};

TEST(MeshGraphic, IsOneDrawOfWhatItsOwnerWroteAndKeepsItsStorage) {
  Harness h;
  Screen::SetSize(1080, 2400);
  GameObject* canvas = uitest::MakeCanvas();
  auto* g = uitest::MakeRect("Mesh", canvas, {.size = {400, 100}});
  auto* m = g->AddComponent<Strips>();
  m->quads = 50;
  EXPECT_FALSE(m->raycastTarget);
  // Switched on before the step, since the draws of that step are what the test reads.
  h.runtime().render().SetPaintHeadless(true);
  h.Step();
  // A cast to a reference throws if the current renderer is another one, so the test cannot go on
  // with a wrong object.
  auto& headless = dynamic_cast<HeadlessRenderer&>(Renderer::Current());
  ASSERT_EQ(headless.draws().size(), 1u);
  // Two triangles for each of the 50 quads, all in the single draw.
  EXPECT_EQ(headless.draws()[0].triangles, 100);
  // The mesh is centred on the screen: 540 - 200 = 340 and 1200 - 50 = 1150.
  EXPECT_EQ(headless.draws()[0].Bounds(), (Rect{340, 1150, 400, 100}));
  // Not rebuilt while nothing changed; rebuilt when told, or when the rectangle moves.
  int rebuilds = m->rebuilds;
  h.Step();
  EXPECT_EQ(m->rebuilds, rebuilds);
  // The number of quads stays the same, so a refill fits in the storage already there and the
  // address must not change.
  const Vec3* storage = m->editableMesh().vertices.data();
  m->MeshChanged();
  h.Step();
  EXPECT_EQ(m->rebuilds, rebuilds + 1);
  EXPECT_EQ(m->editableMesh().vertices.data(), storage);  // refilled in place
  g->rectTransform()->sizeDelta = {800, 100};
  h.Step();
  EXPECT_EQ(m->rebuilds, rebuilds + 2);
  // Twice as wide around the same centre: 540 - 400 = 140.
  EXPECT_EQ(headless.draws()[0].Bounds(), (Rect{140, 1150, 800, 100}));
}

TEST(MeshGraphic, AnOwnerOutsideFillsItAndItsMaterialGivesTheTexture) {
  Harness h;
  Screen::SetSize(1080, 2400);
  GameObject* canvas = uitest::MakeCanvas();
  auto* g = uitest::MakeRect("Mesh", canvas, {.size = {400, 100}});
  auto* m = g->AddComponent<MeshGraphic>();
  auto tex = std::make_shared<Texture>();
  auto mat = std::make_shared<Material>("ui-default");
  mat->mainTexture = tex;
  m->SetMaterial(mat);
  EXPECT_EQ(m->mainTexture(), tex);
  Mesh& mesh = m->editableMesh();
  mesh.vertices = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}};
  // One colour and one texture coordinate for each of the three vertices.
  mesh.colors.assign(3, {});
  mesh.uv.assign(3, {});
  mesh.triangles = {0, 1, 2};
  m->MeshChanged();
  EXPECT_EQ(m->mesh().vertexCount(), 3);
  m->editableMesh().Clear();
  // Emptying the mesh is a change like any other and is announced in the same way; the graphic
  // must not keep the old triangle.
  m->MeshChanged();
  EXPECT_EQ(m->mesh().vertexCount(), 0);
}

TEST(FindObjects, SearchesEveryLoadedObjectInHierarchyOrderInactiveOnesWhenAsked) {
  Harness h;
  GameObject* a = GameObject::Create("A", nullptr, true);
  GameObject* a1 = GameObject::Create("A1", a, true);
  GameObject* b = GameObject::Create("B", nullptr, true);
  GameObject* gone = GameObject::Create("Gone", nullptr, true);
  auto* ca = a->AddComponent<MeshGraphic>();
  auto* ca1 = a1->AddComponent<MeshGraphic>();
  auto* cb = b->AddComponent<MeshGraphic>();
  gone->AddComponent<MeshGraphic>();
  // No frame is stepped after this, so the searches must leave out an object that is destroyed but
  // whose frame has not ended.
  GameObject::Destroy(gone);
  a1->SetActive(false);
  EXPECT_EQ(FindObjectsOfType<MeshGraphic>(), (std::vector<MeshGraphic*>{ca, cb}));
  // A child comes right after its parent and before the parent's next sibling.
  EXPECT_EQ(FindObjectsOfType<MeshGraphic>(true), (std::vector<MeshGraphic*>{ca, ca1, cb}));
  // Asking for the base class finds the derived component as well.
  EXPECT_EQ(FindObjectOfType<Graphic>(true), ca);
  a->SetActive(false);
  // With A inactive, the first active match is the one on B.
  EXPECT_EQ(FindObjectOfType<MeshGraphic>(), cb);
  EXPECT_EQ(FindObjectOfType<Camera>(true), nullptr);
}

}  // namespace
