#include "engine/render/UiPainter.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/Fonts.h"
#include "engine/render/Placeholder.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextDrawing.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {
int g_lastItems = 0;

// Local points of one graphic to screen pixels.
struct Placement {
  Affine toWorld;
  const UiDrawItem* item;
  Vec2 operator()(Vec2 local) const { return item->ToScreen(toWorld.Apply(Vec3(local))); }
};

Color Faded(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

void Corners(const Placement& at, Rect r, Vec2 out[4]) {
  out[0] = at({r.xMin(), r.yMin()});
  out[1] = at({r.xMin(), r.yMax()});
  out[2] = at({r.xMax(), r.yMax()});
  out[3] = at({r.xMax(), r.yMin()});
}

class Painter {
 public:
  // `verts` is kept between frames, so a steady UI draws without allocating.
  Painter(Renderer& r, std::vector<Vertex>& verts) : r_(r), verts_(verts) {}

  void Item(const UiDrawItem& item) {
    Graphic* g = item.graphic;
    RectTransform* rt = g->rectTransform();
    if (!rt || item.alpha <= 0) return;
    Clip(item);
    Placement at{rt->localToWorld(), &item};
    if (auto* text = dynamic_cast<Text*>(g)) {
      DrawText(*text, at, item.alpha);
      return;
    }
    if (auto* skeleton = dynamic_cast<SkeletonGraphic*>(g)) {
      SkeletonFigure(*skeleton, at, item.alpha);
      return;
    }
    if (auto* image = dynamic_cast<Image*>(g)) {
      const auto& sprite = image->activeSprite();
      if (sprite && sprite->placeholder) {
        MissingArt(*image, at, sprite->name, item.alpha);
        return;
      }
    }
    std::shared_ptr<Texture> tex = g->mainTexture();
    std::shared_ptr<PixelImage> px = TextureCache::Instance().PixelsOf(tex);
    if (tex && !px) {
      MissingArt(*g, at, tex->address, item.alpha);
      return;
    }
    const Mesh& m = g->mesh();
    if (m.vertices.empty() || m.triangles.size() < 3) return;
    verts_.resize(m.vertices.size());
    for (size_t i = 0; i < m.vertices.size(); ++i) {
      Vertex& v = verts_[i];
      v.position = item.ToScreen(at.toWorld.Apply(m.vertices[i]));
      v.color = i < m.colors.size() ? Faded(m.colors[i].ToColor(), item.alpha) : Faded(Color::White(), item.alpha);
      v.uv = i < m.uv.size() ? m.uv[i] : Vec2();
    }
    r_.DrawTriangles(px.get(), verts_.data(), static_cast<int>(verts_.size()), m.triangles.data(),
                     static_cast<int>(m.triangles.size()));
  }

 private:
  void Clip(const UiDrawItem& item) {
    std::optional<Rect> want;
    if (item.clipped) want = item.clipRect;
    if (want == clip_ && clipSet_) return;
    clip_ = want;
    clipSet_ = true;
    r_.SetClip(want ? &*want : nullptr);
  }

  void MissingArt(Graphic& g, const Placement& at, const std::string& name, float alpha) {
    auto* image = dynamic_cast<Image*>(&g);
    if (image && image->type == Image::Type::Filled) {
      // A partly filled bar still shows how full it is: the fill shape in the box's colour.
      const Mesh& m = g.mesh();
      Color base = Placeholder::ColorFor(name);
      verts_.resize(m.vertices.size());
      for (size_t i = 0; i < m.vertices.size(); ++i) {
        Color c = i < m.colors.size() ? m.colors[i].ToColor() : Color::White();
        verts_[i] = {at.item->ToScreen(at.toWorld.Apply(m.vertices[i])), {base.r * c.r, base.g * c.g, base.b * c.b, c.a * alpha}, {}};
      }
      if (!verts_.empty() && m.triangles.size() >= 3)
        r_.DrawTriangles(nullptr, verts_.data(), static_cast<int>(verts_.size()), m.triangles.data(),
                         static_cast<int>(m.triangles.size()));
      return;
    }
    Vec2 c[4];
    Corners(at, g.rectTransform()->rect(), c);
    Placeholder::Draw(r_, c, name, Faded(g.color, alpha));
  }

  // Until skeletons have art, each draws as a labelled placeholder figure over its rectangle.
  void SkeletonFigure(SkeletonGraphic& s, const Placement& at, float alpha) {
    if (!s.FigureVisible()) return;
    Vec2 c[4];
    Corners(at, s.rectTransform()->rect(), c);
    Placeholder::Draw(r_, c, s.FigureName(), s.FigureLabel(), Faded(s.FigureTint(), alpha));
  }

  void DrawText(Text& text, const Placement& at, float alpha) {
    const TextLayout& layout = text.layout();
    if (layout.lines.empty()) return;
    // Screen pixels per local unit along each axis, and the axes' directions.
    Vec2 o = at({0, 0});
    float sx = (at({1, 0}) - o).Magnitude(), sy = (at({0, 1}) - o).Magnitude();
    if (sx <= 0 || sy <= 0) return;
    float hAlign = (static_cast<int>(text.alignment) % 3) * 0.5f;
    auto& fonts = FontLibrary::Instance();
    for (const TextLine& line : layout.lines) {
      float maxSize = 0;
      for (auto& run : line.runs) maxSize = std::max(maxSize, run.size);
      if (maxSize <= 0) continue;
      // The font's own line box (ascent to descent) centred in the laid-out line.
      int maxPx = std::max(1, static_cast<int>(std::lround(maxSize * sy)));
      float boxH = fonts.LineHeight(maxPx) / sy;
      float baseline = line.top - (line.height - boxH) * 0.5f - fonts.Ascent(maxPx) / sy;
      float middle = line.top - line.height * 0.5f;
      for (const TextRun& run : line.runs) {
        float left = line.x + run.x;
        if (run.isSprite) {
          InlineSprite(run, at, left, middle, alpha);
          continue;
        }
        if (run.text.empty() || run.color.a * alpha <= 0) continue;
        int px = std::max(1, static_cast<int>(std::lround(run.size * sy)));
        int style = (run.bold ? kFontBold : 0) | (run.italic ? kFontItalic : 0);
        auto img = fonts.RenderRun(run.text, px, style);
        if (!img) continue;
        // Every run keeps the box the layout gave it, so what fits headless fits here: a
        // run the font draws wider is condensed to its box, a narrower one sits in it by
        // the text's alignment.
        float natural = img->width() / sx;
        float w = std::min(natural, run.width);
        float x0 = left + (run.width - w) * hAlign;
        float top = baseline + fonts.Ascent(px) / sy;
        float h = img->height() / sy;
        Vec2 c[4] = {at({x0, top - h}), at({x0, top}), at({x0 + w, top}), at({x0 + w, top - h})};
        r_.DrawQuad(img.get(), c, {0, 0, 1, 1}, Faded(run.color, alpha));
      }
    }
  }

  void InlineSprite(const TextRun& run, const Placement& at, float left, float middle, float alpha) {
    float h = run.size;
    Rect box{left, middle - h * 0.5f, run.width, h};
    Vec2 c[4];
    Corners(at, box, c);
    Color tint = Faded(run.color, alpha);
    // Inline sprites keep their own colours; only the alpha of the text applies.
    tint.r = tint.g = tint.b = 1;
    const auto& s = run.sprite;
    if (!s || s->placeholder || !s->texture) {
      Placeholder::Draw(r_, c, s ? s->name : run.spriteName, tint);
      return;
    }
    auto px = TextureCache::Instance().PixelsOf(s->texture);
    if (!px) {
      Placeholder::Draw(r_, c, s->name, tint);
      return;
    }
    r_.DrawQuad(px.get(), c, s->uvRect(), tint);
  }

  Renderer& r_;
  std::vector<Vertex>& verts_;
  std::optional<Rect> clip_;
  bool clipSet_ = false;
};
}  // namespace

void UiPainter::Paint(Renderer& renderer) {
  static std::vector<UiDrawItem> items;
  static std::vector<Vertex> verts;
  CollectUiDrawList(items);
  Painter p(renderer, verts);
  for (const UiDrawItem& item : items) p.Item(item);
  renderer.SetClip(nullptr);
  g_lastItems = static_cast<int>(items.size());
  TextureCache::Instance().Prune();
}

int UiPainter::lastItemCount() { return g_lastItems; }

}  // namespace engine
