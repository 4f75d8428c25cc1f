#pragma once
// A texture whose pixels the engine made (the blurred backdrop): a raw image shows it like
// any picture. Temporary render textures are handed out by size and given back when their
// holder is done with them; the count of those not yet given back shows a holder that
// forgot.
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
  int depthBuffer = 0;
  int anisoLevel = 0;

  // A cleared texture of that size (at least one pixel each way).
  static std::shared_ptr<RenderTexture> GetTemporary(int width, int height, int depthBuffer = 0);
  // Gives the texture back (its pixels go) and empties the handle; an empty handle, or a
  // texture given back before, changes nothing.
  static void ReleaseTemporary(std::shared_ptr<RenderTexture>& texture);
  static int LiveTemporaries();
  // `src` scaled into `dst`'s size; nothing when either has no pixels.
  static void Copy(const RenderTexture& src, RenderTexture& dst);

 private:
  bool temporary_ = false;
};

}  // namespace engine
