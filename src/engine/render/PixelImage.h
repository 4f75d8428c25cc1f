#pragma once
// A picture in memory: 8-bit RGBA, rows from the top. Back ends upload it on first use and
// again after it changes; `id` tells them apart (a new id on every change).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

struct SDL_Surface;

namespace engine {

class PixelImage {
 public:
  PixelImage() : id_(NextId()) {}
  PixelImage(int width, int height, Color fill = Color::Clear());

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ <= 0 || height_ <= 0; }
  uint64_t id() const { return id_; }
  // Call after changing the pixels so that back ends upload them again.
  void Touch() { id_ = NextId(); }

  uint8_t* data() { return rgba_.data(); }
  const uint8_t* data() const { return rgba_.data(); }
  size_t byteSize() const { return rgba_.size(); }
  int pitch() const { return width_ * 4; }
  // Channel values 0..255 at (x, y), y from the top.
  const uint8_t* At(int x, int y) const { return rgba_.data() + (static_cast<size_t>(y) * width_ + x) * 4; }
  uint8_t* At(int x, int y) { return rgba_.data() + (static_cast<size_t>(y) * width_ + x) * 4; }

  // PNG (or any format SDL_image reads) from a file or from memory; null when unreadable.
  static std::shared_ptr<PixelImage> Load(const std::string& file);
  static std::shared_ptr<PixelImage> Decode(const void* bytes, size_t size);
  // Takes ownership of the surface (any pixel format) and frees it; null stays null.
  static std::shared_ptr<PixelImage> FromSurface(SDL_Surface* surface);
  bool SavePng(const std::string& file) const;

  // Area-averaged copy at the given size (at least one pixel each way).
  std::shared_ptr<PixelImage> Resized(int width, int height) const;

 private:
  static uint64_t NextId();
  int width_ = 0, height_ = 0;
  std::vector<uint8_t> rgba_;
  uint64_t id_;
};

}  // namespace engine
