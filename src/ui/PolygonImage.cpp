/*
 * Replaces the four-vertex mesh of a simple image by the sprite's own vertices and triangles.
 * ModifyMesh reads the rectangle from the built mesh, clears it, and maps each sprite vertex from
 * the sprite's bounds into that rectangle.
 */
#include "ui/PolygonImage.h"

#include <algorithm>

#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Image.h"

REGISTER_COMPONENT(PolygonImage, engine::Component) {}

void PolygonImage::ModifyMesh(engine::VertexHelper& vh) {
  auto* image = GetComponent<engine::Image>();
  if (!image || image->type != engine::Image::Type::Simple) return;
  const auto& sprite = image->activeSprite();
  // Six indices are two triangles, the plain quad that the image has already built.
  if (!sprite || sprite->triangles.size() == 6 || vh.currentVertCount() != 4) return;
  if (sprite->uv.size() != sprite->vertices.size()) return;

  // Vertices 0 and 2 serve as opposite corners and must be read before Clear drops them.
  engine::UIVertex corner0, corner2;
  vh.PopulateUIVertex(corner0, 0);
  vh.PopulateUIVertex(corner2, 2);
  const engine::Vec2 centre = sprite->boundsCenter();
  const engine::Vec2 size = sprite->boundsSize();
  const engine::Color32 colour = engine::Color32::From(image->color);
  const float w = corner2.position.x - corner0.position.x, h = corner2.position.y - corner0.position.y;

  vh.Clear();
  for (size_t i = 0; i < sprite->vertices.size(); ++i) {
    const engine::Vec2 p = sprite->vertices[i];
    // With centre 0 and width 2, a vertex at x 0.5 gives u 0.75, so in a rectangle 100 wide it
    // lands 75 from corner 0. The clamp keeps rounding from pushing it outside.
    const float u = std::clamp((p.x - centre.x) / size.x + 0.5f, 0.0f, 1.0f);
    const float v = std::clamp((p.y - centre.y) / size.y + 0.5f, 0.0f, 1.0f);
    engine::UIVertex vert;
    vert.position = {corner0.position.x + w * u, corner0.position.y + h * v, 0};
    vert.color = colour;
    vert.uv0 = sprite->uv[i];
    vert.uv1 = {0, 0};
    vert.normal = {0, 0, 0};
    vert.tangent = {0, 0, 0, 0};
    vh.AddVert(vert);
  }
  for (size_t t = 0; t + 2 < sprite->triangles.size(); t += 3)
    vh.AddTriangle(sprite->triangles[t], sprite->triangles[t + 1], sprite->triangles[t + 2]);
}
