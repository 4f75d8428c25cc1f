#pragma once
// The drawing walk of the UI tree: every active root in order, children in sibling order,
// each drawable component of an object before its children.
namespace engine {

class Renderer;

class UiPainter {
 public:
  static void Paint(Renderer& renderer);
};

}  // namespace engine
