/*
 * Hands out and takes back temporary textures, counting those still out, and copies pixels between
 * textures of any size.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>

namespace engine {
namespace {
int g_live = 0;
}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depthBuffer) {
  auto t = std::make_shared<RenderTexture>(std::make_shared<PixelImage>(std::max(1, width), std::max(1, height)));
  t->depthBuffer = depthBuffer;
  t->temporary_ = true;
  ++g_live;
  return t;
}

void RenderTexture::ReleaseTemporary(std::shared_ptr<RenderTexture>& texture) {
  if (!texture) return;
  // Clearing the flag keeps a release through a second handle from lowering the count twice.
  if (texture->temporary_) {
    texture->temporary_ = false;
    --g_live;
  }
  // Drops the pixels from the shared texture itself, so other holders of it see null pixels too.
  texture->pixels.reset();
  texture.reset();
}

int RenderTexture::LiveTemporaries() { return g_live; }

void RenderTexture::Copy(const RenderTexture& src, RenderTexture& dst) {
  if (!src.pixels || !dst.pixels || src.pixels->empty()) return;
  PixelImage& out = *dst.pixels;
  if (src.pixels->width() == out.width() && src.pixels->height() == out.height()) {
    std::copy(src.pixels->data(), src.pixels->data() + src.pixels->byteSize(), out.data());
  } else {
    auto scaled = src.pixels->Resized(out.width(), out.height());
    std::copy(scaled->data(), scaled->data() + scaled->byteSize(), out.data());
  }
  // The new id makes back ends upload the changed pixels.
  out.Touch();
}

}  // namespace engine
