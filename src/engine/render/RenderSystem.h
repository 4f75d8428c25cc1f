#pragma once
// Draws each frame at the end of the world's frame: the UI tree into the current renderer,
// then the render pipeline's passes of every enabled camera (the grab pass of the blurred
// backdrops) and the blur grabs of the finished frame, then the immediate-mode GUI's frame, then the
// renderer presents (the window shows the frame with the GUI over it). Headless the UI walk
// is skipped unless asked for (tests that check drawing turn it on); blur requests and GUI
// drawers are served either way.
#include <functional>

#include "engine/core/Hook.h"
#include "engine/core/Math.h"

namespace engine {

class World;
class Renderer;

class RenderSystem {
 public:
  explicit RenderSystem(World& world);
  ~RenderSystem();
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  // Walk the UI tree even on the headless renderer (which records the draws).
  void SetPaintHeadless(bool on) { paintHeadless_ = on; }
  Color clearColor = Color::Black();

  // The drawing walk of a frame; the UI toolkit's painter unless another is installed.
  static Hook<void(Renderer&)> Painter;

  void DrawFrame();

 private:
  World& world_;
  int systemId_ = 0;
  bool paintHeadless_ = false;
};

}  // namespace engine
