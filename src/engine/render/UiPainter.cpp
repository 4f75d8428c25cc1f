#include "engine/render/UiPainter.h"

#include <cmath>

#include "engine/render/Fonts.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextDrawing.h"
#include "engine/scene/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {
struct ScreenMap {
  Vec2 origin;  // screen position of world (0, 0)
  float scale = 1;
  Vec2 Apply(Vec3 p) const { return {origin.x + p.x * scale, origin.y + p.y * scale}; }
};

// A root laid out at the reference size is fitted into the screen, centred.
ScreenMap MapFor(GameObject* root, Renderer& r) {
  ScreenMap m;
  RectTransform* rt = root->rectTransform();
  if (!rt) return m;
  Rect wr = rt->worldRect();
  if (wr.width <= 0 || wr.height <= 0) return m;
  m.scale = std::min(r.width() / wr.width, r.height() / wr.height);
  Vec2 c = wr.center();
  m.origin = {r.width() * 0.5f - c.x * m.scale, r.height() * 0.5f - c.y * m.scale};
  return m;
}

void PaintObject(Renderer& r, GameObject* g, const ScreenMap& map) {
  if (!g->activeInHierarchy()) return;
  if (RectTransform* rt = g->rectTransform()) {
    Vec3 wc[4];
    rt->GetWorldCorners(wc);
    Vec2 c[4];
    for (int i = 0; i < 4; ++i) c[i] = map.Apply(wc[i]);
    for (auto& comp : g->components()) {
      if (!comp->isActiveAndEnabled()) continue;
      if (auto* text = dynamic_cast<Text*>(comp.get())) {
        float scale = map.scale * rt->lossyScale().y;
        int px = std::max(1, static_cast<int>(std::lround(text->fontSize * scale)));
        Vec2 x = c[3] - c[0], y = c[1] - c[0];
        float xl = x.Magnitude(), yl = y.Magnitude();
        if (xl <= 0 || yl <= 0) continue;
        Vec2 centre = (c[0] + c[2]) * 0.5f;
        DrawTextLine(r, text->text(), px, centre, x / xl, y / yl, text->color, {0.5f, 0.5f}, xl);
      } else if (auto* graphic = dynamic_cast<Graphic*>(comp.get())) {
        r.DrawQuad(nullptr, c, {0, 0, 1, 1}, graphic->color);
      }
    }
  }
  for (int i = 0; i < g->childCount(); ++i) PaintObject(r, g->GetChild(i), map);
}
}  // namespace

void UiPainter::Paint(Renderer& r) {
  if (!World::Exists()) return;
  for (auto& root : World::Current().roots()) {
    if (!root->activeSelf()) continue;
    PaintObject(r, root.get(), MapFor(root.get(), r));
  }
}

}  // namespace engine
