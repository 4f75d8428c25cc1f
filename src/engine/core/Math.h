/*
 * Defines the plain vectors, colour, rectangle and affine transform used for placement and
 * drawing, along with helpers that digest floats into a hash. They are values: arithmetic
 * operators return new objects, and the compound ones change the left side. Equality compares
 * floats exactly, without a tolerance. Affine maps Vec3 points, while its ApplyVector takes a Vec2
 * direction.
 */
#pragma once
// Small value types shared by the whole engine layer.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

// The default is the zero vector. Division does not check for a zero divisor.
struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr bool operator==(const Vec2&) const = default;
  // Multiplies component by component: (2, 3) and (4, 5) give (8, 15).
  static constexpr Vec2 Scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
  // `t` is not clamped, so values outside 0..1 extrapolate: from 0 to 10, a `t` of 1.5 gives 15.
  static Vec2 Lerp(Vec2 a, Vec2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
  float Magnitude() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Deliberately usable as an implicit conversion: a Vec2 can be passed where a Vec3 is expected
  // and gets z = 0.
  constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr bool operator==(const Vec3&) const = default;
  // Drops z, so going to Vec2 and back loses the depth.
  constexpr Vec2 xy() const { return {x, y}; }
  static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
  float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  static constexpr Vec3 One() { return {1, 1, 1}; }
};

// Four floats; UI paddings use it as (left, bottom, right, top).
struct Vec4 {
  float x = 0, y = 0, z = 0, w = 0;
  constexpr Vec4() = default;
  constexpr Vec4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  constexpr bool operator==(const Vec4&) const = default;
};

// Colour with float channels 0..1.
struct Color {
  // A default colour is opaque white, which leaves a colour unchanged when multiplied with it.
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  // Black with zero alpha, so a Lerp from here to a colour passes through darker tones as well as
  // lower alpha.
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  // Alpha is blended like the other channels, and `t` is not clamped, so results can leave 0..1.
  static Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
  }
  // "#RRGGBB" or "#RRGGBBAA" (the '#' optional); false when the text is not a colour.
  static bool TryParseHex(const std::string& text, Color& out);
  // Writes upper-case digits without a '#', a form TryParseHex accepts. Channels outside 0..1 are
  // clamped, and values are rounded to 1/255, so a round trip is not exact.
  std::string ToHex(bool withAlpha = false) const;
};

// Axis-aligned rectangle: position is the lower-left corner (y grows upwards).
struct Rect {
  // The edges are derived from position and size: x = 10 with width 5 gives xMax 15. Changing x
  // moves the rectangle rather than resizing it.
  float x = 0, y = 0, width = 0, height = 0;
  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vec2 min() const { return {x, y}; }
  constexpr Vec2 max() const { return {x + width, y + height}; }
  constexpr Vec2 size() const { return {width, height}; }
  constexpr Vec2 center() const { return {x + width / 2, y + height / 2}; }
  // All four edges are inside, so a point on the border shared by two adjacent rectangles is
  // contained in both. A negative width or height contains nothing.
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  constexpr bool operator==(const Rect&) const = default;
};

// 2D affine transform (with z carried along unchanged) used for world placement.
struct Affine {
  // | a c tx |
  // | b d ty |
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, tz = 0;
  // The angle is in degrees, and positive angles turn counter-clockwise with y upwards.
  static Affine TRS(Vec3 t, float rotZDegrees, Vec3 s);
  Affine operator*(const Affine& o) const;
  // z is only shifted by tz; rotation and scale do not touch it.
  Vec3 Apply(Vec3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, p.z + tz}; }
  // For directions and extents: the translation is left out, so moving an object does not change
  // the result.
  Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  // Returns the identity when the transform has no inverse, so a caller cannot tell that case from
  // a true identity.
  Affine Inverse() const;
};

inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Digests of drawing and layout state: a changed digest means "build again".
inline void HashCombine(size_t& seed, size_t v) { seed ^= v + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2); }
// Hashes the bit pattern, not the value: 0 and -0 compare equal as floats but give different
// digests.
inline size_t HashFloat(float f) { return std::bit_cast<uint32_t>(f); }
// Order matters: x goes in before y, so (1, 2) and (2, 1) are digested differently.
inline void HashCombine(size_t& seed, Vec2 v) {
  HashCombine(seed, HashFloat(v.x));
  HashCombine(seed, HashFloat(v.y));
}

}  // namespace engine
