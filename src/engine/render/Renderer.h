#pragma once
// What the game's drawing goes through. Coordinates are screen pixels with the origin at
// the lower left (as the UI lays out); texture coordinates have (0, 0) at the picture's
// lower left. A frame is BeginFrame, the drawing, EndFrame; Present then shows it. The SDL2
// back end (render/sdl) draws into an off-screen frame that the window shows, so a finished
// frame can be read back (screenshots, the blurred backdrop); the null back end
// (render/null) draws nothing and records what it was asked.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/CurrentInstance.h"
#include "engine/core/Math.h"
#include "engine/render/PixelImage.h"

namespace engine {

struct Vertex {
  Vec2 position;
  Color color = Color::White();
  Vec2 uv;
};

struct DrawStats {
  int drawCalls = 0;
  int triangles = 0;
  int clipChanges = 0;
  int uploads = 0;  // pictures sent to the back end this frame
};

// The current renderer is the run's: the window's while a window host draws, otherwise the
// run's headless one (Runtime::UseRenderer).
class Renderer : public CurrentInstance<Renderer> {
 public:
  virtual ~Renderer();

  virtual bool headless() const = 0;
  virtual int width() const = 0;
  virtual int height() const = 0;

  virtual void BeginFrame(Color clear);
  virtual void EndFrame() {}
  // Shows the finished frame where the back end shows frames (the window); nothing headless.
  virtual void Present() {}
  // Drawing is clipped to this rectangle (screen pixels) until changed; null clears it.
  virtual void SetClip(const Rect* clip) = 0;
  // Triangles given by index triples into `vertices`; without a picture they are plain colour.
  virtual void DrawTriangles(const PixelImage* image, const Vertex* vertices, int vertexCount, const int* indices,
                             int indexCount) = 0;
  // A quad from its corners (lower-left, upper-left, upper-right, lower-right), showing the
  // part `uv` of the picture (the whole picture is (0, 0, 1, 1)).
  void DrawQuad(const PixelImage* image, const Vec2 corners[4], Rect uv, Color color);
  void FillRect(Rect rect, Color color);

  // The finished frame, or null when the back end keeps none.
  virtual std::shared_ptr<PixelImage> ReadFrame() = 0;
  // Replaces the finished frame by `image` (a render pass that drew into the camera target);
  // nothing where the back end keeps no frame.
  virtual void WriteFrame(const PixelImage& image) { (void)image; }
  bool SaveScreenshot(const std::string& file);

  const DrawStats& frameStats() const { return stats_; }
  int64_t framesDrawn() const { return framesDrawn_; }

 protected:
  DrawStats stats_;
  int64_t framesDrawn_ = 0;
};

}  // namespace engine
