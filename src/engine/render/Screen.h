#pragma once
// The size of what the game draws into, in pixels. The window host sets it from the
// window's drawable size; headless it stays at the reference layout of 1080 x 2400.
namespace engine {

class Screen {
 public:
  static int width();
  static int height();
  static void SetSize(int width, int height);
  static constexpr int kReferenceWidth = 1080;
  static constexpr int kReferenceHeight = 2400;
};

}  // namespace engine
