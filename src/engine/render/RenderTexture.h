#pragma once
// A texture whose pixels the engine made (the blurred backdrop): a raw image shows it like
// any picture.
#include <memory>

#include "engine/render/PixelImage.h"
#include "engine/ui/Sprite.h"

namespace engine {

class RenderTexture : public Texture {
 public:
  explicit RenderTexture(std::shared_ptr<PixelImage> image) : pixels(std::move(image)) {
    width = pixels ? pixels->width() : 0;
    height = pixels ? pixels->height() : 0;
  }
  std::shared_ptr<PixelImage> pixels;
};

}  // namespace engine
