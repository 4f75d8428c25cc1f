/*
 * Holds the parts common to the back ends: per-frame counters, quads and rectangles reduced to
 * DrawTriangles, and screenshots taken through ReadFrame.
 */
#include "engine/render/Renderer.h"

#include "engine/platform/Log.h"

namespace engine {
Renderer::~Renderer() = default;

// Restarts the frame's counters; the clear colour is left to the back end's override.
void Renderer::BeginFrame(Color) {
  stats_ = {};
  ++framesDrawn_;
}

void Renderer::DrawQuad(const PixelImage* image, const Vec2 c[4], Rect uv, Color color) {
  Vertex v[4] = {
      {c[0], color, {uv.xMin(), uv.yMin()}},
      {c[1], color, {uv.xMin(), uv.yMax()}},
      {c[2], color, {uv.xMax(), uv.yMax()}},
      {c[3], color, {uv.xMax(), uv.yMin()}},
  };
  // Two triangles that share the diagonal from lower left to upper right.
  static const int idx[6] = {0, 1, 2, 0, 2, 3};
  DrawTriangles(image, v, 4, idx, 6);
}

void Renderer::FillRect(Rect r, Color color) {
  Vec2 c[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
  // Without a picture the texture coordinates have no effect.
  DrawQuad(nullptr, c, {0, 0, 1, 1}, color);
}

bool Renderer::SaveScreenshot(const std::string& file) {
  auto frame = ReadFrame();
  if (!frame) {
    Log::Error("Screenshot: no frame to save (headless)");
    return false;
  }
  if (!frame->SavePng(file)) {
    Log::Error("Screenshot: cannot write " + file);
    return false;
  }
  return true;
}

}  // namespace engine
