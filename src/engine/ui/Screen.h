#pragma once
// The size of the screen in pixels: the window's drawable area, or the size the headless run
// was given (--size). Screen-space canvases fill it and pointer positions are measured in it.
namespace engine {

class Screen {
 public:
  static int width();
  static int height();
  static void SetSize(int width, int height);
};

}  // namespace engine
