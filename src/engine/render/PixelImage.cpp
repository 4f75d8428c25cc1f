/*
 * Makes RGBA pictures from a fill colour, a file, bytes in memory or an SDL surface, and saves or
 * rescales them. Load and Decode both end in FromSurface, which converts the pixel format and
 * copies the rows. Ids come from one process-wide counter, so a back end can tell by id alone
 * whether it has already uploaded this state of the pixels.
 */
#include "engine/render/PixelImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace engine {
namespace {
// Clamping first keeps values outside 0..1 from wrapping in the cast; 0.5 becomes 127.5 and rounds
// to 128.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); }
}  // namespace

// The counter is atomic, so pictures made on different threads never share an id; numbering starts
// at 1.
uint64_t PixelImage::NextId() {
  static std::atomic<uint64_t> next{1};
  return next++;
}

PixelImage::PixelImage(int width, int height, Color fill)
    : width_(std::max(0, width)), height_(std::max(0, height)), id_(NextId()) {
  rgba_.resize(static_cast<size_t>(width_) * height_ * 4);
  uint8_t px[4] = {Byte(fill.r), Byte(fill.g), Byte(fill.b), Byte(fill.a)};
  for (size_t i = 0; i < rgba_.size(); i += 4) std::memcpy(&rgba_[i], px, 4);
}

std::shared_ptr<PixelImage> PixelImage::FromSurface(SDL_Surface* loaded) {
  if (!loaded) return nullptr;
  // ABGR8888 is R, G, B, A in memory order on a little-endian machine, which is our layout.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  // Freed before the result is checked, so a failed conversion does not leak the caller's surface.
  SDL_FreeSurface(loaded);
  if (!s) return nullptr;
  auto img = std::make_shared<PixelImage>(s->w, s->h);
  SDL_LockSurface(s);
  // SDL may pad its rows, so pitch can exceed w * 4; this picture has no padding, hence a copy row
  // by row.
  for (int y = 0; y < s->h; ++y)
    std::memcpy(img->At(0, y), static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch,
                static_cast<size_t>(s->w) * 4);
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  return img;
}

std::shared_ptr<PixelImage> PixelImage::Load(const std::string& file) { return FromSurface(IMG_Load(file.c_str())); }

std::shared_ptr<PixelImage> PixelImage::Decode(const void* bytes, size_t size) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(size));
  if (!rw) return nullptr;
  // The 1 hands the stream to SDL_image, which closes it even when decoding fails.
  return FromSurface(IMG_Load_RW(rw, 1));
}

bool PixelImage::SavePng(const std::string& file) const {
  if (empty()) return false;
  // The surface borrows the pixels without copying them, so freeing it leaves rgba_ alone.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba_.data()), width_, height_, 32,
                                                      pitch(), SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  bool ok = IMG_SavePNG(s, file.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

// Each target pixel averages the source area it covers, weighted by overlap. From width 3 to 2, sx
// is 1.5: the first target pixel takes source pixel 0 with weight 1 and pixel 1 with weight 0.5.
std::shared_ptr<PixelImage> PixelImage::Resized(int w, int h) const {
  w = std::max(1, w);
  h = std::max(1, h);
  auto out = std::make_shared<PixelImage>(w, h);
  if (empty()) return out;
  const double sx = static_cast<double>(width_) / w, sy = static_cast<double>(height_) / h;
  for (int y = 0; y < h; ++y) {
    // The limit stops rounding in (y + 1) * sy from reaching a row past the last one.
    double y0 = y * sy, y1 = std::min<double>(height_, (y + 1) * sy);
    for (int x = 0; x < w; ++x) {
      double x0 = x * sx, x1 = std::min<double>(width_, (x + 1) * sx);
      double acc[4] = {0, 0, 0, 0}, area = 0;
      for (int yy = static_cast<int>(y0); yy < y1; ++yy) {
        double wy = std::min<double>(yy + 1, y1) - std::max<double>(yy, y0);
        for (int xx = static_cast<int>(x0); xx < x1; ++xx) {
          double wgt = wy * (std::min<double>(xx + 1, x1) - std::max<double>(xx, x0));
          const uint8_t* p = At(xx, yy);
          for (int c = 0; c < 4; ++c) acc[c] += p[c] * wgt;
          area += wgt;
        }
      }
      uint8_t* o = out->At(x, y);
      // The cast truncates, so the added 0.5 rounds to the nearest value.
      for (int c = 0; c < 4; ++c) o[c] = static_cast<uint8_t>(std::clamp(area > 0 ? acc[c] / area + 0.5 : 0.0, 0.0, 255.0));
    }
  }
  return out;
}

}  // namespace engine
