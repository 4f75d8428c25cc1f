#pragma once
// The drawing walk of the UI: the draw items every graphic of every canvas hands over, in the
// toolkit's draw order (canvases by sorting order, then siblings in order, parents first),
// with the canvas groups' alpha and the masks' clip rectangles. The painter knows only the
// neutral items (meshes with their texture, pictures, missing art, glyph runs, clips): a
// picture without readable pixels draws as the missing-art box, text with the CJK font.
#include <cstdint>

namespace engine {

class DrawList;
class Renderer;

class UiPainter {
 public:
  static void Paint(Renderer& renderer);
  // Draws the items of a list (Paint builds one from the UI).
  static void Draw(Renderer& renderer, const DrawList& list);
  // Graphics walked in the last Paint.
  static int lastItemCount();
};

}  // namespace engine
