#pragma once
// Pixels of UI textures: a picture asset keeps its file's bytes, and drawing needs them
// decoded. Decoded pictures live as long as their texture; one that cannot be decoded is
// reported once and drawn as missing art.
#include <memory>
#include <unordered_map>

#include "engine/render/PixelImage.h"

namespace engine {

class Texture;

class TextureCache {
 public:
  static TextureCache& Instance();
  // Null when the texture has no readable picture.
  std::shared_ptr<PixelImage> PixelsOf(const std::shared_ptr<Texture>& texture);
  // Drops the pictures of textures that no longer exist.
  void Prune();
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::weak_ptr<Texture> texture;
    std::shared_ptr<PixelImage> pixels;
  };
  std::unordered_map<const Texture*, Entry> entries_;
};

}  // namespace engine
