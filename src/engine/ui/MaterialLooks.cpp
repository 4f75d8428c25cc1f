/*
 * Builds replacement or extra quads and triangles on the CPU for two material effects, a wrapped
 * texture offset and a moving light band. Scrolled cuts each axis of a quad on its own and emits a
 * quad for each pair of pieces, so the wrap shows as a seam between quads and texture coordinates
 * stay inside the given rectangle. FlowBand projects the rectangle's corners on the sweep
 * direction, clips that polygon to each half of the band and fades it through vertex alpha. Both
 * hold no state between calls: the result depends on the arguments alone.
 */
#include "engine/ui/MaterialLooks.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/Material.h"

namespace engine::material_looks {
namespace {

// Rounds towards minus infinity, so a negative offset wraps forward: -0.25 gives 0.75.
float Frac(float v) { return v - std::floor(v); }

struct Cut {
  float p0, p1;  // positions
  float t0, t1;  // texture coordinates
};

// One axis of a wrapped quad: the span [p0, p1] showing [a, b] shifted by `shift` of its width.
int Cuts(float p0, float p1, float a, float b, float shift, Cut out[2]) {
  // With shift 0.25 over positions 0 to 100 and coordinates 0 to 1, the first piece covers 0 to 75
  // showing 0.25 to 1, and the second covers 75 to 100 showing 0 to 0.25.
  const float f = Frac(shift);
  if (f == 0 || b <= a) {
    out[0] = {p0, p1, a, b};
    return 1;
  }
  const float start = a + f * (b - a);
  const float split = p0 + (1 - f) * (p1 - p0);
  out[0] = {p0, split, start, b};
  out[1] = {split, p1, a, start};
  return 2;
}

struct BandPoint {
  Vec2 p;
  float along;  // projection on the sweep direction
};

// The part of a convex polygon where `along` lies in [lo, hi].
std::vector<BandPoint> ClipSlab(const std::vector<BandPoint>& poly, float lo, float hi) {
  // Walks the edges in order, so the winding survives. A crossing point is added only when the
  // ends lie on different sides, which also keeps the divisor from being zero.
  auto clip = [](const std::vector<BandPoint>& in, float limit, bool keepAbove) {
    std::vector<BandPoint> out;
    for (size_t i = 0; i < in.size(); ++i) {
      const BandPoint& a = in[i];
      const BandPoint& b = in[(i + 1) % in.size()];
      const bool ina = keepAbove ? a.along >= limit : a.along <= limit;
      const bool inb = keepAbove ? b.along >= limit : b.along <= limit;
      if (ina) out.push_back(a);
      if (ina != inb) {
        const float t = (limit - a.along) / (b.along - a.along);
        out.push_back({{a.p.x + (b.p.x - a.p.x) * t, a.p.y + (b.p.y - a.p.y) * t}, limit});
      }
    }
    return out;
  };
  return clip(clip(poly, lo, true), hi, false);
}

}  // namespace

const Mesh& Scrolled(const Mesh& mesh, const Material* material, Rect uvRect, Mesh& out) {
  if (!material) return mesh;
  const Vec2 off = material->mainTextureOffset;
  // Whole-number offsets land on the same picture, so they count as no offset.
  if ((Frac(off.x) == 0 && Frac(off.y) == 0) || mesh.vertices.size() != 4 || mesh.triangles.size() != 6) return mesh;
  float x0 = mesh.vertices[0].x, x1 = x0, y0 = mesh.vertices[0].y, y1 = y0;
  for (const Vec3& v : mesh.vertices) {
    x0 = std::min(x0, v.x), x1 = std::max(x1, v.x);
    y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
  }
  Cut xs[2], ys[2];
  const int nx = Cuts(x0, x1, uvRect.xMin(), uvRect.xMax(), off.x, xs);
  const int ny = Cuts(y0, y1, uvRect.yMin(), uvRect.yMax(), off.y, ys);
  // The first vertex's colour is used for every piece; a gradient across the quad is not carried
  // over.
  const Color32 colour = mesh.colors.empty() ? Color32() : mesh.colors[0];
  out.Clear();
  for (int i = 0; i < nx; ++i)
    for (int j = 0; j < ny; ++j) {
      const int start = out.vertexCount();
      const Cut& cx = xs[i];
      const Cut& cy = ys[j];
      out.vertices.insert(out.vertices.end(), {{cx.p0, cy.p0, 0}, {cx.p0, cy.p1, 0}, {cx.p1, cy.p1, 0}, {cx.p1, cy.p0, 0}});
      out.uv.insert(out.uv.end(), {{cx.t0, cy.t0}, {cx.t0, cy.t1}, {cx.t1, cy.t1}, {cx.t1, cy.t0}});
      out.colors.insert(out.colors.end(), 4, colour);
      out.triangles.insert(out.triangles.end(), {start, start + 1, start + 2, start + 2, start + 3, start});
    }
  return out;
}

bool FlowBand(const Material* material, Rect rect, Mesh& out) {
  if (!material || material->shader != kFlowLightShader) return false;
  const float duration = material->GetFloat("_Duration");
  const float time = material->GetFloat("_TimeFtd");
  // These early exits leave `out` as it was, so the return value must be checked before using it.
  if (duration <= 0 || time <= 0 || rect.width <= 0 || rect.height <= 0) return false;
  const float progress = std::clamp(time / duration, 0.0f, 1.0f);
  const float angle = material->GetFloat("_Angle") * 3.14159265f / 180.0f;
  const Vec2 dir{std::cos(angle), std::sin(angle)};
  std::vector<BandPoint> poly;
  for (Vec2 c : {Vec2{rect.xMin(), rect.yMin()}, Vec2{rect.xMin(), rect.yMax()}, Vec2{rect.xMax(), rect.yMax()},
                 Vec2{rect.xMax(), rect.yMin()}})
    poly.push_back({c, c.x * dir.x + c.y * dir.y});
  float lo = poly[0].along, hi = lo;
  for (const BandPoint& b : poly) lo = std::min(lo, b.along), hi = std::max(hi, b.along);
  const float width = std::max(material->GetFloat("_Width", 1), 0.0f) * 0.25f * (hi - lo);
  if (width <= 0) return false;
  // The band enters wholly before the rectangle and leaves wholly past it.
  const float centre = lo - width / 2 + progress * (hi - lo + width);
  const Color flow = material->GetColor("_FlowColor");
  out.Clear();
  // Two halves, each fading from the band's edge to its bright middle.
  for (int half = 0; half < 2; ++half) {
    const float a = half == 0 ? centre - width / 2 : centre;
    const float b = half == 0 ? centre : centre + width / 2;
    std::vector<BandPoint> piece = ClipSlab(poly, a, b);
    if (piece.size() < 3) continue;
    float pieceLo = piece[0].along, pieceHi = pieceLo;
    for (const BandPoint& p : piece) pieceLo = std::min(pieceLo, p.along), pieceHi = std::max(pieceHi, p.along);
    if (pieceHi - pieceLo < 1e-4f) continue;  // only touches the rectangle's edge
    const int start = out.vertexCount();
    for (const BandPoint& p : piece) {
      // Alpha is 1 at the centre and 0 at the edges. Interpolation between vertices is linear, so
      // the peak needs vertices at the centre, which the split into halves provides.
      const float k = 1 - std::fabs(p.along - centre) / (width / 2);
      out.vertices.push_back({p.p.x, p.p.y, 0});
      out.uv.push_back({0, 0});
      out.colors.push_back(Color32::From({flow.r, flow.g, flow.b, flow.a * std::clamp(k, 0.0f, 1.0f)}));
    }
    // A fan from the first point is enough because a clipped rectangle stays convex.
    for (int i = 1; i + 1 < static_cast<int>(piece.size()); ++i)
      out.triangles.insert(out.triangles.end(), {start, start + i, start + i + 1});
  }
  return !out.triangles.empty();
}

}  // namespace engine::material_looks
