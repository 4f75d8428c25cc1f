#include "engine/render/Placeholder.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Fonts.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextDrawing.h"

namespace engine {
namespace {
// The 32-bit FNV-1a hash, which gives the same value on every run and platform, so colours stay
// put.
uint32_t Fnv1a(const std::string& s) {
  uint32_t h = 2166136261u;
  for (unsigned char c : s) {
    h ^= c;
    h *= 16777619u;
  }
  return h;
}

// Takes h from 0 to 1 and splits it into six sectors. For h = 0.5, hp is 3 and x equals c, so
// green and blue are both full: cyan. The % 6 brings h = 1 back to red.
Color FromHsv(float h, float s, float v) {
  float c = v * s, hp = h * 6.0f, x = c * (1 - std::fabs(std::fmod(hp, 2.0f) - 1)), m = v - c;
  float r = 0, g = 0, b = 0;
  switch (static_cast<int>(hp) % 6) {
    case 0: r = c; g = x; break;
    case 1: r = x; g = c; break;
    case 2: g = c; b = x; break;
    case 3: g = x; b = c; break;
    case 4: r = x; b = c; break;
    default: r = c; b = x; break;
  }
  return {r + m, g + m, b + m, 1};
}

Vec2 Bilinear(const Vec2 c[4], float u, float v) {
  // c: lower-left, upper-left, upper-right, lower-right
  Vec2 bottom = Vec2::Lerp(c[0], c[3], u), top = Vec2::Lerp(c[1], c[2], u);
  return Vec2::Lerp(bottom, top, v);
}
}  // namespace

Color Placeholder::ColorFor(const std::string& name) {
  uint32_t h = Fnv1a(name);
  // Hue is a whole degree, saturation 0.35 to 0.54 and value 0.62 to 0.77; the shifts keep the
  // three from simply following the same low bits.
  float hue = static_cast<float>(h % 360u) / 360.0f;
  float sat = 0.35f + static_cast<float>((h >> 9) % 20u) / 100.0f;
  float val = 0.62f + static_cast<float>((h >> 17) % 16u) / 100.0f;
  return FromHsv(hue, sat, val);
}

std::string Placeholder::Label(const std::string& name) {
  std::string n = name;
  // The last bracket pair wins if it holds text; empty or unclosed brackets fall through to the
  // path rule.
  if (auto open = n.rfind('['); open != std::string::npos) {
    auto close = n.find(']', open);
    if (close != std::string::npos && close > open + 1) return n.substr(open + 1, close - open - 1);
  }
  if (auto slash = n.find_last_of('/'); slash != std::string::npos) n = n.substr(slash + 1);
  // Cuts at the first dot, so "main.v2.png" gives "main"; a name that starts with a dot stays
  // whole.
  if (auto dot = n.find('.'); dot != std::string::npos && dot > 0) n = n.substr(0, dot);
  return n;
}

void Placeholder::Draw(Renderer& r, const Vec2 c[4], const std::string& name, Color tint) {
  Draw(r, c, name, Label(name), tint);
}

void Placeholder::Draw(Renderer& r, const Vec2 c[4], const std::string& name, const std::string& label, Color tint) {
  float w = (c[3] - c[0]).Magnitude(), h = (c[1] - c[0]).Magnitude();
  // Must come before the divisions by w and h below.
  if (w < 0.5f || h < 0.5f || tint.a <= 0) return;
  Color base = ColorFor(name);
  Color fill{base.r * tint.r, base.g * tint.g, base.b * tint.b, tint.a * 0.92f};

  // A rounded rectangle as a fan around the centre, built in the quad's unit square.
  float radius = std::min(w, h) * 0.15f;
  // The radius is in pixels, so each axis needs its own fraction for round corners: a 200 x 100
  // box has radius 15, ru 0.075 and rv 0.15.
  float ru = radius / w, rv = radius / h;
  constexpr int kArc = 6;
  std::vector<Vertex> verts;
  verts.push_back({Bilinear(c, 0.5f, 0.5f), fill, {}});
  // Counter-clockwise from the upper right, matching the quarter turn each corner's angles cover
  // in the loop; another order would make the outline cross itself.
  const float centres[4][2] = {{1 - ru, 1 - rv}, {ru, 1 - rv}, {ru, rv}, {1 - ru, rv}};
  for (int corner = 0; corner < 4; ++corner) {
    for (int k = 0; k <= kArc; ++k) {
      float a = (static_cast<float>(corner) + static_cast<float>(k) / kArc) * 1.5707964f;
      float u = centres[corner][0] + std::cos(a) * ru, v = centres[corner][1] + std::sin(a) * rv;
      verts.push_back({Bilinear(c, u, v), fill, {}});
    }
  }
  std::vector<int> idx;
  // Four corners of 7 points make a ring of 28; the modulo closes the fan with the triangle 0, 28,
  // 1.
  int ring = static_cast<int>(verts.size()) - 1;
  for (int i = 0; i < ring; ++i) {
    idx.push_back(0);
    idx.push_back(1 + i);
    idx.push_back(1 + (i + 1) % ring);
  }
  r.DrawTriangles(nullptr, verts.data(), static_cast<int>(verts.size()), idx.data(), static_cast<int>(idx.size()));

  // The label, small, centred; dark on light tones and light on dark ones.
  if (label.empty()) return;
  int px = static_cast<int>(std::clamp(std::min(w, h) * 0.2f, 9.0f, 26.0f));
  auto& fonts = FontLibrary::Instance();
  int tw = fonts.MeasureWidth(label, px);
  if (tw > w * 0.92f && tw > 0) px = std::max(7, static_cast<int>(px * (w * 0.92f) / tw));
  // Judged on the untinted base, so the ink does not flip while a tint changes.
  float lum = 0.299f * base.r + 0.587f * base.g + 0.114f * base.b;
  Color ink = lum > 0.55f ? Color{0.1f, 0.1f, 0.12f, tint.a} : Color{1, 1, 1, tint.a};
  Vec2 xAxis = (c[3] - c[0]) / w, yAxis = (c[1] - c[0]) / h;
  DrawTextLine(r, label, px, Bilinear(c, 0.5f, 0.5f), xAxis, yAxis, ink, {0.5f, 0.5f}, w * 0.96f);
}

}  // namespace engine
