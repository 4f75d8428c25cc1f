#include "engine/render/Renderer.h"

#include "engine/platform/Log.h"
#include "engine/render/null/HeadlessRenderer.h"

namespace engine {
namespace {
Renderer* g_current = nullptr;
}

Renderer::~Renderer() {
  if (g_current == this) g_current = nullptr;
}

Renderer& Renderer::Current() {
  if (g_current) return *g_current;
  static HeadlessRenderer headless;
  return headless;
}

void Renderer::SetCurrent(Renderer* renderer) { g_current = renderer; }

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
  static const int idx[6] = {0, 1, 2, 0, 2, 3};
  DrawTriangles(image, v, 4, idx, 6);
}

void Renderer::FillRect(Rect r, Color color) {
  Vec2 c[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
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
