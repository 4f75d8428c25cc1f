#pragma once
// The drawing walk of the UI: every graphic of every canvas in the toolkit's draw order
// (canvases by sorting order, then siblings in order, parents first), with the canvas
// groups' alpha and the masks' clip rectangles. Images and custom meshes draw their meshes;
// text draws its laid-out runs with the CJK font; a sprite or picture without art draws as
// the missing-art box.
#include <cstdint>

namespace engine {

class Renderer;

class UiPainter {
 public:
  static void Paint(Renderer& renderer);
  // Graphics drawn in the last Paint.
  static int lastItemCount();
};

}  // namespace engine
