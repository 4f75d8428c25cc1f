/*
 * Records the draw calls of a frame in order, each with a copy of its vertices and the clip in
 * force, until BeginFrame empties the record.
 */
#include "engine/render/null/HeadlessRenderer.h"

#include <algorithm>
#include <limits>

namespace engine {

Rect RecordedDraw::Bounds() const {
  if (vertices.empty()) return {};
  // Starts inside out so that the first vertex sets all four sides: (2, 3) and (5, 9) give {2, 3,
  // 3, 6}.
  float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
  for (auto& v : vertices) {
    x0 = std::min(x0, v.position.x);
    y0 = std::min(y0, v.position.y);
    x1 = std::max(x1, v.position.x);
    y1 = std::max(y1, v.position.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

void HeadlessRenderer::BeginFrame(Color clear) {
  Renderer::BeginFrame(clear);
  draws_.clear();
  clip_.reset();
  clear_ = clear;
}

void HeadlessRenderer::SetClip(const Rect* clip) {
  ++stats_.clipChanges;
  if (clip) clip_ = *clip;
  else clip_.reset();
}

void HeadlessRenderer::DrawTriangles(const PixelImage* image, const Vertex* vertices, int vertexCount,
                                     const int* /*indices*/, int indexCount) {
  if (vertexCount <= 0 || indexCount < 3) return;
  RecordedDraw d;
  if (image) {
    d.imageId = image->id();
    d.imageWidth = image->width();
    d.imageHeight = image->height();
  }
  // Copied, because the caller may reuse its buffer for the next call.
  d.vertices.assign(vertices, vertices + vertexCount);
  // Leftover indices don't count: 7 give 2 triangles.
  d.triangles = indexCount / 3;
  d.clip = clip_;
  ++stats_.drawCalls;
  stats_.triangles += d.triangles;
  draws_.push_back(std::move(d));
}

}  // namespace engine
