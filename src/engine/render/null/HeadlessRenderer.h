#pragma once
// Draws nothing; keeps what the last frame asked for, so tests can check the drawing walk.
#include <optional>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/ui/Screen.h"

namespace engine {

struct RecordedDraw {
  uint64_t imageId = 0;  // 0 for plain colour
  int imageWidth = 0, imageHeight = 0;
  std::vector<Vertex> vertices;
  int triangles = 0;
  std::optional<Rect> clip;
  // The bounding box of the vertices.
  Rect Bounds() const;
};

class HeadlessRenderer : public Renderer {
 public:
  bool headless() const override { return true; }
  int width() const override { return Screen::width(); }
  int height() const override { return Screen::height(); }
  void BeginFrame(Color clear) override;
  void SetClip(const Rect* clip) override;
  void DrawTriangles(const PixelImage* image, const Vertex* vertices, int vertexCount, const int* indices,
                     int indexCount) override;
  std::shared_ptr<PixelImage> ReadFrame() override { return nullptr; }

  const std::vector<RecordedDraw>& draws() const { return draws_; }
  Color clearColor() const { return clear_; }

 private:
  std::vector<RecordedDraw> draws_;
  std::optional<Rect> clip_;
  Color clear_;
};

}  // namespace engine
