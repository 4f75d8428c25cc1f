#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/MaterialLooks.h"

namespace engine {
namespace {
constexpr float kPi = 3.14159265358979323846f;
constexpr float kReferencePixelsPerUnit = 100;
// A tiled image never makes more quads than this; tiles grow instead.
constexpr int kMaxTiles = 16000;

// Maps a point of r linearly into uv, so a cut shape shows the matching part of the picture. With
// r from 10 to 110 and uv from 0.5 to 0.75, x = 60 lies halfway and gives 0.625. A side of zero
// length maps to the start of uv instead of dividing by zero.
Vec2 UvAt(Rect r, Rect uv, Vec2 p) {
  float tx = r.width != 0 ? (p.x - r.x) / r.width : 0;
  float ty = r.height != 0 ? (p.y - r.y) / r.height : 0;
  return {uv.x + uv.width * tx, uv.y + uv.height * ty};
}
}  // namespace

bool Image::hasBorder() const {
  auto& s = activeSprite();
  return s && (s->border.x > 0 || s->border.y > 0 || s->border.z > 0 || s->border.w > 0);
}

// Sprite pixels per canvas unit: a sprite with 200 pixels per unit gives 2, so 120 of its pixels
// cover 60 units. Without a sprite the result is 1.
float Image::pixelsPerUnit() const {
  auto& s = activeSprite();
  float spritePpu = s ? s->pixelsPerUnit : 100;
  return spritePpu / kReferencePixelsPerUnit;
}

void Image::SetNativeSize() {
  auto& s = activeSprite();
  RectTransform* rt = rectTransform();
  if (!s || !rt) return;
  float ppu = pixelsPerUnit();
  // The anchors are brought together first, so that sizeDelta is the size itself and not a
  // difference from the anchored area.
  rt->anchorMax = rt->anchorMin;
  rt->sizeDelta = {s->rect.width / ppu, s->rect.height / ppu};
  SetVerticesDirty();
}

std::shared_ptr<Texture> Image::mainTexture() const {
  auto& s = activeSprite();
  // The sprite's texture goes before the material's, which is used only when there is no sprite or
  // it has no texture.
  if (s && s->texture) return s->texture;
  return Graphic::mainTexture();
}

void Image::AddDrawItems(DrawList& out) {
  const auto& s = activeSprite();
  bool filled = type == Type::Filled;
  if (s && s->placeholder) {
    if (filled) out.AddMissingArt(s->name, {}, {1, 1, 1, out.alpha()}, &mesh());
    else out.AddMissingArt(s->name, rectTransform()->rect(), out.Faded(color));
    return;
  }
  std::shared_ptr<Texture> tex = mainTexture();
  std::string_view name = tex ? std::string_view(tex->address) : std::string_view();
  const Mesh& m = material_looks::Scrolled(mesh(), material.get(), s ? s->uvRect() : Rect(0, 0, 1, 1), scrolled_);
  out.AddMesh(m, std::move(tex), {1, 1, 1, out.alpha()}, name, rectTransform()->rect(), out.Faded(color), filled);
  // Added after the image's own mesh, and without a texture.
  if (material_looks::FlowBand(material.get(), rectTransform()->rect(), band_))
    out.AddMesh(band_, nullptr, {1, 1, 1, out.alpha()});
}

float Image::preferredWidth() const {
  auto& s = activeSprite();
  if (!s) return 0;
  // The middle of a sliced or tiled sprite can shrink to nothing, so only the borders count: 12
  // and 8 pixels at a scale of 1 ask for a width of 20.
  if (type == Type::Sliced || type == Type::Tiled) return (s->border.x + s->border.z) / pixelsPerUnit();
  return s->rect.width / pixelsPerUnit();
}

float Image::preferredHeight() const {
  auto& s = activeSprite();
  if (!s) return 0;
  if (type == Type::Sliced || type == Type::Tiled) return (s->border.y + s->border.w) / pixelsPerUnit();
  return s->rect.height / pixelsPerUnit();
}

// Rectangle and colour are left out because Graphic::mesh() compares them itself. A new field that
// shapes the mesh must be hashed here, or changing it will not cause a rebuild.
size_t Image::MeshStateKey() const {
  size_t h = 0;
  auto& s = activeSprite();
  HashCombine(h, std::hash<const void*>()(s.get()));
  if (s) {
    // Size and borders are hashed besides the address, so editing the same sprite object in place
    // is noticed too. The unequal weights tell a border on one side from the same border on
    // another.
    HashCombine(h, HashFloat(s->rect.width));
    HashCombine(h, HashFloat(s->rect.height));
    HashCombine(h, HashFloat(s->border.x + 3 * s->border.y + 7 * s->border.z + 13 * s->border.w));
  }
  HashCombine(h, static_cast<size_t>(type));
  HashCombine(h, preserveAspect);
  HashCombine(h, fillCenter);
  HashCombine(h, static_cast<size_t>(fillMethod));
  HashCombine(h, static_cast<size_t>(fillOrigin));
  HashCombine(h, HashFloat(fillAmount));
  HashCombine(h, fillClockwise);
  HashCombine(h, HashFloat(pixelsPerUnitMultiplier));
  return h;
}

// Fits the sprite's proportions inside the rectangle and lets the pivot share out the spare room.
// A 200 by 100 sprite in a 100 by 100 rectangle becomes 100 by 50, raised by 25 when pivot.y is
// 0.5. Empty sizes return the full rectangle, which keeps the ratios from dividing by zero.
Rect Image::DrawingRect() const {
  RectTransform* rt = rectTransform();
  Rect r = rt ? rt->rect() : Rect();
  auto& s = activeSprite();
  if (!preserveAspect || !s || s->rect.width <= 0 || s->rect.height <= 0 || r.width <= 0 || r.height <= 0) return r;
  float spriteRatio = s->rect.width / s->rect.height;
  float rectRatio = r.width / r.height;
  Vec2 pivot = rt->pivot;
  if (spriteRatio > rectRatio) {
    float h = r.width / spriteRatio;
    return {r.x, r.y + (r.height - h) * pivot.y, r.width, h};
  }
  float w = r.height * spriteRatio;
  return {r.x + (r.width - w) * pivot.x, r.y, w, r.height};
}

void Image::OnPopulateMesh(VertexHelper& vh) {
  vh.Clear();
  if (!rectTransform()) return;
  Color32 c = Color32::From(color);
  auto& s = activeSprite();
  Rect uv = s ? s->uvRect() : Rect(0, 0, 1, 1);
  // Only Simple and Filled go through DrawingRect, so preserveAspect has no effect on the other
  // two. The sliced and tiled generators read the sprite without a null check; the tests here
  // guarantee one, as hasBorder() is false without a sprite.
  switch (type) {
    case Type::Simple:
      GenerateSimple(vh, DrawingRect(), uv, c);
      break;
    case Type::Sliced:
      if (hasBorder()) GenerateSliced(vh, rectTransform()->rect(), c);
      else GenerateSimple(vh, rectTransform()->rect(), uv, c);
      break;
    case Type::Tiled:
      if (s) GenerateTiled(vh, rectTransform()->rect(), c);
      else GenerateSimple(vh, rectTransform()->rect(), uv, c);
      break;
    case Type::Filled:
      GenerateFilled(vh, DrawingRect(), uv, c);
      break;
  }
}

void Image::GenerateSimple(VertexHelper& vh, Rect r, Rect uv, Color32 c) const {
  vh.AddQuad(r.min(), r.max(), c, uv.min(), uv.max());
}

// Border sizes in canvas units, shrunk together when the rectangle is smaller than both.
static Vec4 AdjustedBorders(Vec4 b, Rect r) {
  // Each axis is scaled on its own. Borders of 30 and 10 in a width of 20 get k = 0.5 and become
  // 15 and 5, which meet exactly and do not overlap.
  float sx = b.x + b.z, sy = b.y + b.w;
  if (sx > r.width && sx > 0) {
    float k = r.width / sx;
    b.x *= k;
    b.z *= k;
  }
  if (sy > r.height && sy > 0) {
    float k = r.height / sy;
    b.y *= k;
    b.w *= k;
  }
  return b;
}

void Image::GenerateSliced(VertexHelper& vh, Rect r, Color32 c) const {
  auto& s = activeSprite();
  // A larger multiplier makes the borders thinner: 20 pixels at a scale of 1 and a multiplier of 2
  // take 10 units.
  float ppu = pixelsPerUnit() * (pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1);
  Vec4 b = AdjustedBorders({s->border.x / ppu, s->border.y / ppu, s->border.z / ppu, s->border.w / ppu}, r);
  Rect outer = s->uvRect();
  float tw = s->texture && s->texture->width > 0 ? static_cast<float>(s->texture->width) : s->rect.width;
  float th = s->texture && s->texture->height > 0 ? static_cast<float>(s->texture->height) : s->rect.height;
  float xs[4] = {r.xMin(), r.xMin() + b.x, r.xMax() - b.z, r.xMax()};
  float ys[4] = {r.yMin(), r.yMin() + b.y, r.yMax() - b.w, r.yMax()};
  // The uv cuts use the sprite's full borders, not the shrunk ones, so a squeezed corner still
  // shows its whole picture. A border of 16 pixels in a texture 256 wide is 0.0625.
  float us[4] = {outer.xMin(), outer.xMin() + s->border.x / tw, outer.xMax() - s->border.z / tw, outer.xMax()};
  float vs[4] = {outer.yMin(), outer.yMin() + s->border.y / th, outer.yMax() - s->border.w / th, outer.yMax()};
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 3; ++y) {
      if (!fillCenter && x == 1 && y == 1) continue;
      vh.AddQuad({xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, c, {us[x], vs[y]}, {us[x + 1], vs[y + 1]});
    }
}

void Image::GenerateTiled(VertexHelper& vh, Rect r, Color32 c) const {
  auto& s = activeSprite();
  float ppu = pixelsPerUnit() * (pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1);
  Vec4 border = s->border;
  Vec4 b = AdjustedBorders({border.x / ppu, border.y / ppu, border.z / ppu, border.w / ppu}, r);
  Rect outer = s->uvRect();
  float tw = s->texture && s->texture->width > 0 ? static_cast<float>(s->texture->width) : s->rect.width;
  float th = s->texture && s->texture->height > 0 ? static_cast<float>(s->texture->height) : s->rect.height;
  Rect inner{outer.x + border.x / tw, outer.y + border.y / th, outer.width - (border.x + border.z) / tw,
             outer.height - (border.y + border.w) / th};
  // One tile is the sprite without its borders.
  float tileW = (s->rect.width - border.x - border.z) / ppu;
  float tileH = (s->rect.height - border.y - border.w) / ppu;
  float x0 = r.xMin() + b.x, x1 = r.xMax() - b.z, y0 = r.yMin() + b.y, y1 = r.yMax() - b.w;
  // Borders that use up the whole sprite leave no middle to repeat, so one tile spans the whole
  // inner area.
  if (tileW <= 0) tileW = x1 - x0;
  if (tileH <= 0) tileH = y1 - y0;
  if (tileW > 0 && tileH > 0) {
    double nx = std::ceil((x1 - x0) / tileW), ny = std::ceil((y1 - y0) / tileH);
    if (nx * ny > kMaxTiles) {
      // Both sides grow by the square root of the excess, which keeps the tile's shape and brings
      // the count down to about the limit. For 400 by 160 tiles, 64000 in all, grow is 2 and 200
      // by 80 remain. The edges use the same enlarged tiles and stay in line with the centre.
      float grow = static_cast<float>(std::sqrt(nx * ny / kMaxTiles));
      tileW *= grow;
      tileH *= grow;
    }
  }
  // Tiles along [a0, a1) of `tile` size; the last one is cut, its uv cut with it.
  auto spans = [](float a0, float a1, float tile, float u0, float u1, auto&& fn) {
    if (a1 <= a0) return;
    if (tile <= 0) {
      fn(a0, a1, u0, u1);
      return;
    }
    // A span from 0 to 100 with tiles of 48 gives 0 to 48, 48 to 96 and 96 to 100; the last piece
    // takes 4/48 of the uv range, so the picture is cut and not squeezed.
    for (float a = a0; a < a1; a += tile) {
      float e = std::min(a + tile, a1);
      fn(a, e, u0, u0 + (u1 - u0) * (e - a) / tile);
    }
  };
  // Centre, then edges tiled along their length, then corners.
  if (fillCenter)
    spans(x0, x1, tileW, inner.xMin(), inner.xMax(), [&](float ax, float bx, float u0, float u1) {
      spans(y0, y1, tileH, inner.yMin(), inner.yMax(), [&](float ay, float by, float v0, float v1) {
        vh.AddQuad({ax, ay}, {bx, by}, c, {u0, v0}, {u1, v1});
      });
    });
  // The side edges repeat along their height, but across their width they show the border strip
  // once, from outer to inner uv. They are drawn even when fillCenter is off.
  if (b.x > 0 || b.z > 0)
    spans(y0, y1, tileH, inner.yMin(), inner.yMax(), [&](float ay, float by, float v0, float v1) {
      if (b.x > 0) vh.AddQuad({r.xMin(), ay}, {x0, by}, c, {outer.xMin(), v0}, {inner.xMin(), v1});
      if (b.z > 0) vh.AddQuad({x1, ay}, {r.xMax(), by}, c, {inner.xMax(), v0}, {outer.xMax(), v1});
    });
  if (b.y > 0 || b.w > 0)
    spans(x0, x1, tileW, inner.xMin(), inner.xMax(), [&](float ax, float bx, float u0, float u1) {
      if (b.y > 0) vh.AddQuad({ax, r.yMin()}, {bx, y0}, c, {u0, outer.yMin()}, {u1, inner.yMin()});
      if (b.w > 0) vh.AddQuad({ax, y1}, {bx, r.yMax()}, c, {u0, inner.yMax()}, {u1, outer.yMax()});
    });
  // A corner exists only where both borders beside it do, and is stretched once, never tiled.
  if (b.x > 0 && b.y > 0) vh.AddQuad({r.xMin(), r.yMin()}, {x0, y0}, c, outer.min(), inner.min());
  if (b.z > 0 && b.y > 0) vh.AddQuad({x1, r.yMin()}, {r.xMax(), y0}, c, {inner.xMax(), outer.yMin()}, {outer.xMax(), inner.yMin()});
  if (b.x > 0 && b.w > 0) vh.AddQuad({r.xMin(), y1}, {x0, r.yMax()}, c, {outer.xMin(), inner.yMax()}, {inner.xMin(), outer.yMax()});
  if (b.z > 0 && b.w > 0) vh.AddQuad({x1, y1}, r.max(), c, inner.max(), outer.max());
}

void Image::GenerateFilled(VertexHelper& vh, Rect r, Rect uv, Color32 c) const {
  float amount = Clamp01(fillAmount);
  if (amount <= 0) return;
  // A full image needs no cutting. Leaving here also means the radial code below sees an amount
  // strictly between 0 and 1, so its sweep never closes into a full circle.
  if (amount >= 1) {
    GenerateSimple(vh, r, uv, c);
    return;
  }
  if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
    Rect part = r;
    bool horizontal = fillMethod == FillMethod::Horizontal;
    if (horizontal) {
      part.width = r.width * amount;
      // Origin 1 fills from the right, or from the top when vertical; other values fill from the
      // left or bottom. A quarter of a 200 wide rectangle from the right is 50 wide and starts at
      // xMax - 50.
      if (fillOrigin == 1) part.x = r.xMax() - part.width;
    } else {
      part.height = r.height * amount;
      if (fillOrigin == 1) part.y = r.yMax() - part.height;
    }
    vh.AddQuad(part.min(), part.max(), c, UvAt(r, uv, part.min()), UvAt(r, uv, part.max()));
    return;
  }
  // Radial fills: a fan from the centre of the sweep over the rectangle's outline.
  int origin = ((fillOrigin % 4) + 4) % 4;
  Vec2 centre;
  float start;  // degrees, for a clockwise sweep
  float sweep;
  if (fillMethod == FillMethod::Radial90) {
    Vec2 corners[4] = {r.min(), {r.xMin(), r.yMax()}, r.max(), {r.xMax(), r.yMin()}};
    centre = corners[origin];
    start = 90.0f - 90.0f * origin;
    sweep = 90;
  } else if (fillMethod == FillMethod::Radial180) {
    Vec2 edges[4] = {{r.center().x, r.yMin()}, {r.xMin(), r.center().y}, {r.center().x, r.yMax()}, {r.xMax(), r.center().y}};
    centre = edges[origin];
    start = 180.0f - 90.0f * origin;
    sweep = 180;
  } else {
    centre = r.center();
    start = -90.0f + 90.0f * origin;
    sweep = 360;
  }
  float dir = fillClockwise ? -1.0f : 1.0f;
  // Angles grow anticlockwise, so a clockwise sweep counts down from start. The opposite sweep
  // begins at the far end of the same range: from the lower left corner, clockwise runs from 90 to
  // 0 degrees and anticlockwise from 0 to 90.
  if (!fillClockwise) start -= sweep;
  float a0 = start * kPi / 180.0f;
  float total = sweep * amount * kPi / 180.0f;
  // Finds where a ray from the centre leaves the rectangle: the smallest distance to a side it is
  // heading for.
  auto boundary = [&](float a) {
    float dx = std::cos(a), dy = std::sin(a);
    // The cosine of 90 degrees comes out as a tiny non-zero float. With the centre on a side, that
    // could give a distance of 0 to the side and pull the outline point back onto the centre.
    if (std::fabs(dx) < 1e-6f) dx = 0;
    if (std::fabs(dy) < 1e-6f) dy = 0;
    float t = 1e30f;
    if (dx > 0) t = std::min(t, (r.xMax() - centre.x) / dx);
    if (dx < 0) t = std::min(t, (r.xMin() - centre.x) / dx);
    if (dy > 0) t = std::min(t, (r.yMax() - centre.y) / dy);
    if (dy < 0) t = std::min(t, (r.yMin() - centre.y) / dy);
    if (t > 1e29f) t = 0;
    return Vec2{centre.x + dx * t, centre.y + dy * t};
  };
  std::vector<std::pair<float, Vec2>> pts;  // by angle travelled from the start
  pts.push_back({0.0f, boundary(a0)});
  Vec2 corners[4] = {r.min(), {r.xMin(), r.yMax()}, r.max(), {r.xMax(), r.yMin()}};
  // Corners inside the sweep join the outline, or the fan would cut straight across them. On a
  // square, Radial90 from the lower left at 0.75 sweeps 67.5 degrees clockwise: the upper right
  // corner at 45 is added, while those at 0 and 90 are not.
  for (Vec2 k : corners) {
    Vec2 d = k - centre;
    // A corner that is itself the centre has no direction.
    if (d.Magnitude() < 1e-5f) continue;
    float rel = (std::atan2(d.y, d.x) - a0) * dir;
    rel = std::fmod(rel, 2 * kPi);
    if (rel < 0) rel += 2 * kPi;
    // The margin keeps out a corner that coincides with the first or last point, which would add
    // an empty triangle.
    if (rel > 1e-5f && rel < total - 1e-5f) pts.push_back({rel, k});
  }
  pts.push_back({total, boundary(a0 + dir * total)});
  // Corners were collected in a fixed order, not by angle. The two end points are already in place
  // and stay out of the sort.
  std::sort(pts.begin() + 1, pts.end() - 1, [](auto& x, auto& y) { return x.first < y.first; });
  int base = vh.currentVertCount();
  vh.AddVert({centre.x, centre.y, 0}, c, UvAt(r, uv, centre));
  for (auto& [rel, p] : pts) vh.AddVert({p.x, p.y, 0}, c, UvAt(r, uv, p));
  // The centre is vertex base and pts[i] is base + 1 + i, so each triangle joins the centre to
  // pts[i - 1] and pts[i]; n points give n - 1 triangles.
  for (size_t i = 1; i < pts.size(); ++i) vh.AddTriangle(base, base + static_cast<int>(i), base + static_cast<int>(i) + 1);
}

// These are plain member pointers, so a write through them calls no setter; the mesh follows
// because MeshStateKey sees the new values.
REGISTER_COMPONENT(Image, MaskableGraphic) {
  type.Field("sprite", &Image::sprite);
  type.Field("overrideSprite", &Image::overrideSprite);
  type.Field("type", &Image::type);
  type.Field("preserveAspect", &Image::preserveAspect);
  type.Field("fillCenter", &Image::fillCenter);
  type.Field("fillMethod", &Image::fillMethod);
  type.Field("fillOrigin", &Image::fillOrigin);
  type.Field("fillAmount", &Image::fillAmount);
  type.Field("fillClockwise", &Image::fillClockwise);
  type.Field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier);
  type.Method("SetNativeSize", &Image::SetNativeSize);
}

}  // namespace engine
