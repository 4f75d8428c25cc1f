/*
 * Converts colours to and from hex text and builds, combines and inverts 2D affine transforms. The
 * transform functions share the column layout of Affine: (a, b) and (c, d) are the images of the x
 * and y axes.
 */
#include "engine/core/Math.h"

#include <cstdio>

namespace engine {

static int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Writes `out` only on success. "#FF8000" gives 1, about 0.502 and 0, with alpha staying 1 because
// the text has six digits.
bool Color::TryParseHex(const std::string& text, Color& out) {
  std::string_view s = text;
  if (!s.empty() && s[0] == '#') s.remove_prefix(1);
  if (s.size() != 6 && s.size() != 8) return false;
  float ch[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < s.size() / 2; ++i) {
    int hi = HexDigit(s[2 * i]), lo = HexDigit(s[2 * i + 1]);
    if (hi < 0 || lo < 0) return false;
    ch[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  out = Color(ch[0], ch[1], ch[2], ch[3]);
  return true;
}

std::string Color::ToHex(bool withAlpha) const {
  // Rounds to nearest: 0.5 is 127.5 and becomes 80 in hex.
  auto byte = [](float v) { return static_cast<int>(std::lround(Clamp01(v) * 255.0f)); };
  char buf[16];
  if (withAlpha)
    std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", byte(r), byte(g), byte(b), byte(a));
  else
    std::snprintf(buf, sizeof buf, "%02X%02X%02X", byte(r), byte(g), byte(b));
  return buf;
}

// Scales first, then rotates, then translates. With 90 degrees and scale (2, 1), the x axis maps
// to about (0, 2) and the y axis to about (-1, 0).
Affine Affine::TRS(Vec3 t, float rotZDegrees, Vec3 s) {
  Affine m;
  float rad = rotZDegrees * 3.14159265358979323846f / 180.0f;
  float cs = std::cos(rad), sn = std::sin(rad);
  if (rotZDegrees == 0) { cs = 1; sn = 0; }
  m.a = cs * s.x;
  m.b = sn * s.x;
  m.c = -sn * s.y;
  m.d = cs * s.y;
  m.tx = t.x;
  m.ty = t.y;
  m.tz = t.z;
  return m;
}

// The result applies `o` first and then this one, so a parent stands on the left of its child.
Affine Affine::operator*(const Affine& o) const {
  Affine r;
  r.a = a * o.a + c * o.b;
  r.b = b * o.a + d * o.b;
  r.c = a * o.c + c * o.d;
  r.d = b * o.c + d * o.d;
  r.tx = a * o.tx + c * o.ty + tx;
  r.ty = b * o.tx + d * o.ty + ty;
  r.tz = o.tz + tz;
  return r;
}

Affine Affine::Inverse() const {
  float det = a * d - b * c;
  Affine r;
  // A transform that flattens an axis, such as a scale of 0, cannot be undone; the identity is
  // returned.
  if (det == 0) return r;
  float inv = 1.0f / det;
  r.a = d * inv;
  r.b = -b * inv;
  r.c = -c * inv;
  r.d = a * inv;
  // The translation is undone in the inverted axes, hence the use of r's values, which must be set
  // before.
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  r.tz = -tz;
  return r;
}

}  // namespace engine
