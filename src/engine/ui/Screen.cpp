#include "engine/ui/Screen.h"

namespace engine {
namespace {
int g_width = 1080;
int g_height = 2400;
}  // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }

void Screen::SetSize(int width, int height) {
  // A zero-sized screen would make every conversion divide by zero.
  g_width = width > 0 ? width : 1;
  g_height = height > 0 ? height : 1;
}

}  // namespace engine
