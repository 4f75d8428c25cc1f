#pragma once
// SDL's software renderer on a memory surface: the real SDL2 back end, without a display.
#include <SDL.h>

#include <cstdlib>
#include <memory>

#include "engine/render/PixelImage.h"
#include "engine/render/sdl/SdlRenderer.h"

namespace rendertest {

class SoftwareTarget {
 public:
  SoftwareTarget(int w, int h) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    sdl_ = SDL_CreateSoftwareRenderer(surface_);
    renderer = std::make_unique<engine::SdlRenderer>(sdl_);
  }
  ~SoftwareTarget() {
    renderer.reset();
    SDL_DestroyRenderer(sdl_);
    SDL_FreeSurface(surface_);
  }
  std::unique_ptr<engine::SdlRenderer> renderer;

 private:
  SDL_Surface* surface_;
  SDL_Renderer* sdl_;
};

struct Rgb {
  int r, g, b;
};
inline Rgb PixelAt(const engine::PixelImage& img, int x, int yFromBottom) {
  const uint8_t* p = img.At(x, img.height() - 1 - yFromBottom);
  return {p[0], p[1], p[2]};
}
inline bool Near(Rgb a, Rgb b, int tol = 3) {
  return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}
// Pixels in the area (lower-left origin) that differ clearly from the background.
inline int CountInk(const engine::PixelImage& img, engine::Rect area, Rgb background, int tol = 40) {
  int n = 0;
  for (int y = static_cast<int>(area.yMin()); y < static_cast<int>(area.yMax()); ++y)
    for (int x = static_cast<int>(area.xMin()); x < static_cast<int>(area.xMax()); ++x)
      if (x >= 0 && y >= 0 && x < img.width() && y < img.height() && !Near(PixelAt(img, x, y), background, tol)) ++n;
  return n;
}

}  // namespace rendertest
