/*
 * Holds the shared behaviour of drawn UI components: colour, texture, and a cached mesh.
 * AddDrawItems asks mesh() for the geometry, which calls OnPopulateMesh and then the modifiers on
 * the same object only when something it compares has changed.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Sprite.h"

namespace engine {

Canvas* Graphic::canvas() const { return Canvas::Above(gameObject()); }

float Graphic::groupAlpha() const { return GroupStateOf(gameObject()).alpha; }

// Alphas multiply: a colour alpha of 0.5 under a group alpha of 0.5 gives 0.25.
Color Graphic::drawColor() const {
  Color c = color;
  c.a *= groupAlpha();
  return c;
}

std::shared_ptr<Texture> Graphic::mainTexture() const { return material ? material->mainTexture : nullptr; }

bool Graphic::Raycast(Vec2, const Camera*) const { return true; }

const Mesh& Graphic::mesh() {
  RectTransform* rt = rectTransform();
  Rect r = rt ? rt->rect() : Rect();
  size_t key = MeshStateKey();
  // A modifier's own settings are not compared here, so changing one needs SetVerticesDirty to
  // show.
  if (meshDirty_ || !(r == lastRect_) || !(color == lastColor_) || key != lastKey_) {
    // Cleared before the build, so a SetVerticesDirty made while building survives and causes
    // another build on the next call.
    meshDirty_ = false;
    lastRect_ = r;
    lastColor_ = color;
    lastKey_ = key;
    ++meshBuilds_;
    VertexHelper vh;
    Guard("OnPopulateMesh", this, [&] { OnPopulateMesh(vh); });
    if (gameObject())
      for (auto& c : gameObject()->components())
        if (auto* m = dynamic_cast<IMeshModifier*>(c.get()); m && c->enabled()) {
          Component* comp = c.get();
          Guard("ModifyMesh", comp, [&] { m->ModifyMesh(vh); });
        }
    vh.FillMesh(mesh_);
  }
  return mesh_;
}

void Graphic::AddDrawItems(DrawList& out) {
  std::shared_ptr<Texture> tex = mainTexture();
  std::string_view name = tex ? std::string_view(tex->address) : std::string_view();
  const Mesh& m = mesh();
  // The vertices already carry the colour, so the tint is white with only the inherited alpha.
  out.AddMesh(m, std::move(tex), {1, 1, 1, out.alpha()}, name, rectTransform()->rect(), out.Faded(color));
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
  vh.Clear();
  RectTransform* rt = rectTransform();
  if (!rt) return;
  Rect r = rt->rect();
  vh.AddQuad(r.min(), r.max(), Color32::From(color), {0, 0}, {1, 1});
}

REGISTER_COMPONENT(Graphic, Component) {
  type.Field("color", &Graphic::color);
  type.Field("raycastTarget", &Graphic::raycastTarget);
}

REGISTER_COMPONENT(MaskableGraphic, Graphic) { type.Field("maskable", &MaskableGraphic::maskable); }

}  // namespace engine
