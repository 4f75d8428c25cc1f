/*
 * Turns the UI's draw list into renderer calls. Paint refills a list it keeps, Draw walks it in
 * order, and std::visit picks the Painter overload for each item's type. A clip item changes
 * renderer state that holds for the items after it, so the order of the list matters. Meshes and
 * missing shapes share one vertex buffer that the next of them overwrites, so the renderer has to
 * copy the vertices during the call.
 */
#include "engine/render/UiPainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Fonts.h"
#include "engine/render/Placeholder.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/VertexHelper.h"

namespace engine {
namespace {
int g_lastItems = 0;

Vec2 At(const Affine& m, Vec2 local) { return m.Apply(Vec3(local)).xy(); }

// Goes round the quad: xMin, yMin, up to yMax, across to xMax and back down. The glyph run below
// builds its corners in the same order.
void Corners(const Affine& m, Rect r, Vec2 out[4]) {
  out[0] = At(m, {r.xMin(), r.yMin()});
  out[1] = At(m, {r.xMin(), r.yMax()});
  out[2] = At(m, {r.xMax(), r.yMax()});
  out[3] = At(m, {r.xMax(), r.yMin()});
}

Color Times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

class Painter {
 public:
  // `verts` is kept between frames, so a steady UI draws without allocating.
  Painter(Renderer& r, std::vector<Vertex>& verts) : r_(r), verts_(verts) {}

  void operator()(const ClipItem& c) { r_.SetClip(c.clipped ? &c.rect : nullptr); }

  void operator()(const MeshItem& item) {
    std::shared_ptr<PixelImage> px = TextureCache::Instance().PixelsOf(item.texture);
    // A mesh without a texture goes on with a null px and draws as plain colour; a texture whose
    // pixels can't be had gets the placeholder. The shape takes just the alpha of the tint.
    if (item.texture && !px) {
      if (item.missingShape) Shape(item.toScreen, *item.mesh, item.missingName, {1, 1, 1, item.tint.a});
      else Box(item.toScreen, item.rect, item.missingName, item.missingTint);
      return;
    }
    const Mesh& m = *item.mesh;
    if (m.vertices.empty() || m.triangles.size() < 3) return;
    verts_.resize(m.vertices.size());
    for (size_t i = 0; i < m.vertices.size(); ++i) {
      Vertex& v = verts_[i];
      v.position = item.toScreen.Apply(m.vertices[i]).xy();
      // Colours and uvs may be fewer than the vertices: the rest get white and a default uv.
      v.color = Times(i < m.colors.size() ? m.colors[i].ToColor() : Color::White(), item.tint);
      v.uv = i < m.uv.size() ? m.uv[i] : Vec2();
    }
    r_.DrawTriangles(px.get(), verts_.data(), static_cast<int>(verts_.size()), m.triangles.data(),
                     static_cast<int>(m.triangles.size()));
  }

  void operator()(const TextureItem& item) {
    Vec2 c[4];
    Corners(item.toScreen, item.rect, c);
    auto px = TextureCache::Instance().PixelsOf(item.texture);
    if (!px) {
      Placeholder::Draw(r_, c, std::string(item.missingName), item.tint);
      return;
    }
    r_.DrawQuad(px.get(), c, item.uv, item.tint);
  }

  void operator()(const MissingArtItem& item) {
    if (item.shape) Shape(item.toScreen, *item.shape, item.name, item.tint);
    else Box(item.toScreen, item.rect, item.name, item.tint, item.label);
  }

  void operator()(const GlyphRunItem& run) {
    const Affine& m = run.toScreen;
    // Screen pixels per local unit along each axis.
    Vec2 o = At(m, {0, 0});
    float sx = (At(m, {1, 0}) - o).Magnitude(), sy = (At(m, {0, 1}) - o).Magnitude();
    // The divisions by sx and sy below need both above zero.
    if (sx <= 0 || sy <= 0) return;
    auto& fonts = FontLibrary::Instance();
    // The font's own line box (ascent to descent) centred in the laid-out line.
    int maxPx = std::max(1, static_cast<int>(std::lround(run.lineMaxSize * sy)));
    // Font metrics are in pixels; dividing by sy brings them back to local units. With sy 2, a
    // 30-unit line, a pixel line height of 48 and an ascent of 36, boxH is 24 and the baseline
    // lies 3 + 18 = 21 units below lineTop.
    float boxH = fonts.LineHeight(maxPx) / sy;
    float baseline = run.lineTop - (run.lineHeight - boxH) * 0.5f - fonts.Ascent(maxPx) / sy;
    int px = std::max(1, static_cast<int>(std::lround(run.size * sy)));
    int style = (run.bold ? kFontBold : 0) | (run.italic ? kFontItalic : 0);
    auto img = fonts.RenderRun(std::string(run.text), px, style);
    if (!img) return;
    // Every run keeps the box the layout gave it, so what fits headless fits here.
    float natural = img->width() / sx;
    // A run wider than its box is squeezed to the box's width while its height stays. A narrower
    // one is shifted by hAlign: 60 units in a 100-unit box at 0.5 start 20 units from the left.
    float w = std::min(natural, run.width);
    float x0 = run.left + (run.width - w) * run.hAlign;
    float top = baseline + fonts.Ascent(px) / sy;
    float h = img->height() / sy;
    Vec2 c[4] = {At(m, {x0, top - h}), At(m, {x0, top}), At(m, {x0 + w, top}), At(m, {x0 + w, top - h})};
    r_.DrawQuad(img.get(), c, {0, 0, 1, 1}, run.color);
  }

 private:
  void Box(const Affine& m, Rect rect, std::string_view name, Color tint, std::string_view label = {}) {
    Vec2 c[4];
    Corners(m, rect, c);
    std::string n(name);
    Placeholder::Draw(r_, c, n, label.empty() ? Placeholder::Label(n) : std::string(label), tint);
  }

  // The mesh in the missing art's colour, times its vertex colours and the tint.
  void Shape(const Affine& m, const Mesh& mesh, std::string_view name, Color tint) {
    Color base = Placeholder::ColorFor(std::string(name));
    verts_.resize(mesh.vertices.size());
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
      Color c = i < mesh.colors.size() ? mesh.colors[i].ToColor() : Color::White();
      verts_[i] = {m.Apply(mesh.vertices[i]).xy(), Times({base.r * c.r, base.g * c.g, base.b * c.b, c.a}, tint), {}};
    }
    if (!verts_.empty() && mesh.triangles.size() >= 3)
      r_.DrawTriangles(nullptr, verts_.data(), static_cast<int>(verts_.size()), mesh.triangles.data(),
                       static_cast<int>(mesh.triangles.size()));
  }

  Renderer& r_;
  std::vector<Vertex>& verts_;
};
}  // namespace

void UiPainter::Paint(Renderer& renderer) {
  static DrawList list;
  list.Clear();
  // The count comes from the build, so a direct call of Draw leaves it alone.
  g_lastItems = BuildUiDrawList(list);
  Draw(renderer, list);
  list.Clear();
  TextureCache::Instance().Prune();
}

void UiPainter::Draw(Renderer& renderer, const DrawList& list) {
  static std::vector<Vertex> verts;
  Painter p(renderer, verts);
  for (const DrawItem& item : list.items()) std::visit(p, item);
  // The clip stays set in the renderer, so one left by the last item would cut whatever is drawn
  // next.
  renderer.SetClip(nullptr);
}

int UiPainter::lastItemCount() { return g_lastItems; }

}  // namespace engine
