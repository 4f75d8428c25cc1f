/*
 * Builds UI meshes as a vertex list plus index triples. The Add methods append to both lists,
 * offsetting their indices by the vertices already present, so several shapes can share one
 * helper. The result leaves either as a flat stream or as a Mesh.
 */
#include "engine/ui/VertexHelper.h"

#include <cmath>

namespace engine {

Color32 Color32::From(const Color& c) {
  // Clamping first keeps the cast within 0..255; 0.5 gives 127.5, which rounds to the even 128.
  auto byte = [](float v) { return static_cast<uint8_t>(std::nearbyint(Clamp01(v) * 255.0f)); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

void VertexHelper::AddUIVertexQuad(const UIVertex quad[4]) {
  int start = currentVertCount();
  for (int i = 0; i < 4; ++i) AddVert(quad[i]);
  AddTriangle(start, start + 1, start + 2);
  AddTriangle(start + 2, start + 3, start);
}

void VertexHelper::AddUIVertexTriangleStream(const std::vector<UIVertex>& stream) {
  int start = currentVertCount();
  for (auto& v : stream) AddVert(v);
  // Leftover vertices form no triangle: 7 vertices give two triangles, and the last vertex is
  // stored but not indexed.
  for (size_t i = 0; i + 2 < stream.size(); i += 3) {
    int k = start + static_cast<int>(i);
    AddTriangle(k, k + 1, k + 2);
  }
}

void VertexHelper::AddQuad(Vec2 min, Vec2 max, Color32 color, Vec2 uvMin, Vec2 uvMax) {
  int start = currentVertCount();
  AddVert({min.x, min.y, 0}, color, {uvMin.x, uvMin.y});
  AddVert({min.x, max.y, 0}, color, {uvMin.x, uvMax.y});
  AddVert({max.x, max.y, 0}, color, {uvMax.x, uvMax.y});
  AddVert({max.x, min.y, 0}, color, {uvMax.x, uvMin.y});
  AddTriangle(start, start + 1, start + 2);
  AddTriangle(start + 2, start + 3, start);
}

void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& out) const {
  out.clear();
  out.reserve(indices_.size());
  // Shared corners are repeated, so a quad of 4 vertices and 6 indices yields 6 entries. An index
  // outside the vertex list throws.
  for (int i : indices_) out.push_back(verts_.at(i));
}

// Replaces the mesh's content with position, colour and uv0; uv1, normal and tangent are not
// carried over.
void VertexHelper::FillMesh(Mesh& mesh) const {
  mesh.Clear();
  mesh.vertices.reserve(verts_.size());
  mesh.colors.reserve(verts_.size());
  mesh.uv.reserve(verts_.size());
  for (auto& v : verts_) {
    mesh.vertices.push_back(v.position);
    mesh.colors.push_back(v.color);
    mesh.uv.push_back(v.uv0);
  }
  mesh.triangles = indices_;
}

}  // namespace engine
