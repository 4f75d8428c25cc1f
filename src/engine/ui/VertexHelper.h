#pragma once
// Meshes of UI graphics: vertices with 8-bit colours and texture coordinates, and the helper
// graphics fill when their mesh is (re)built. Positions are in the graphic's local space.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Color32 {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr Color32() = default;
  constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color32&) const = default;
  // Each channel clamped to 0..1, times 255, rounded to the nearest whole number (ties to even).
  static Color32 From(const Color& c);
  Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

struct UIVertex {
  Vec3 position;
  Color32 color;
  Vec2 uv0;
  Vec2 uv1;
  Vec3 normal{0, 0, -1};
  Vec4 tangent{1, 0, 0, -1};
  static UIVertex Default() { return {}; }
};

// What a graphic hands to the renderer: parallel vertex lists and triangles (index triples).
struct Mesh {
  std::vector<Vec3> vertices;
  std::vector<Color32> colors;
  std::vector<Vec2> uv;
  std::vector<int> triangles;
  void Clear() {
    vertices.clear();
    colors.clear();
    uv.clear();
    triangles.clear();
  }
  int vertexCount() const { return static_cast<int>(vertices.size()); }
};

class VertexHelper {
 public:
  void Clear() {
    verts_.clear();
    indices_.clear();
  }
  int currentVertCount() const { return static_cast<int>(verts_.size()); }
  int currentIndexCount() const { return static_cast<int>(indices_.size()); }

  void AddVert(const UIVertex& v) { verts_.push_back(v); }
  void AddVert(Vec3 position, Color32 color, Vec2 uv0) {
    UIVertex v;
    v.position = position;
    v.color = color;
    v.uv0 = uv0;
    verts_.push_back(v);
  }
  void AddTriangle(int a, int b, int c) {
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
  }
  // Four vertices in order lower-left, upper-left, upper-right, lower-right (or any winding
  // around the quad) become two triangles (0, 1, 2) and (2, 3, 0).
  void AddUIVertexQuad(const UIVertex quad[4]);
  // Every three vertices of `stream` are one triangle.
  void AddUIVertexTriangleStream(const std::vector<UIVertex>& stream);
  // A convenience for rectangles: corners (x0, y0)-(x1, y1), uv corners likewise.
  void AddQuad(Vec2 min, Vec2 max, Color32 color, Vec2 uvMin, Vec2 uvMax);

  void PopulateUIVertex(UIVertex& v, int index) const { v = verts_.at(index); }
  void SetUIVertex(const UIVertex& v, int index) { verts_.at(index) = v; }
  const std::vector<UIVertex>& vertices() const { return verts_; }
  const std::vector<int>& indices() const { return indices_; }
  // The triangles as a stream of three vertices each.
  void GetUIVertexStream(std::vector<UIVertex>& out) const;
  void FillMesh(Mesh& mesh) const;

 private:
  std::vector<UIVertex> verts_;
  std::vector<int> indices_;
};

}  // namespace engine
