/*
 * Keeps the drawing size in atomics, starting at the reference layout.
 */
#include "engine/render/Screen.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<int> g_width{Screen::kReferenceWidth};
std::atomic<int> g_height{Screen::kReferenceHeight};
}  // namespace

int Screen::width() { return g_width.load(); }
int Screen::height() { return g_height.load(); }
void Screen::SetSize(int width, int height) {
  // A size without pixels is ignored and the previous one stays.
  if (width < 1 || height < 1) return;
  g_width = width;
  g_height = height;
}

}  // namespace engine
