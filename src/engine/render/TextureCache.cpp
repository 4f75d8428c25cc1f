/*
 * Decodes a texture's bytes on first request and keeps the result under the texture's address,
 * with a weak pointer that tells whether the entry still belongs to that texture.
 */
#include "engine/render/TextureCache.h"

#include "engine/platform/Log.h"
#include "engine/render/RenderTexture.h"

namespace engine {

TextureCache& TextureCache::Instance() {
  static TextureCache c;
  return c;
}

std::shared_ptr<PixelImage> TextureCache::PixelsOf(const std::shared_ptr<Texture>& texture) {
  if (!texture) return nullptr;
  // Render textures hold their own pixels and bypass the cache, so their current picture is
  // returned.
  if (auto* rt = dynamic_cast<RenderTexture*>(texture.get())) return rt->pixels;
  auto it = entries_.find(texture.get());
  // The address may have been reused by a newer texture.
  if (it != entries_.end() && it->second.texture.lock() == texture) return it->second.pixels;
  std::shared_ptr<PixelImage> px;
  if (auto* t2 = dynamic_cast<Texture2D*>(texture.get())) {
    px = PixelImage::Decode(t2->bytes.data(), t2->bytes.size());
    if (!px) Log::Warning("Picture cannot be decoded, drawn as missing art: " + texture->address);
  }
  // A null result is stored too, so a broken picture is decoded and reported once.
  entries_[texture.get()] = {texture, px};
  return px;
}

void TextureCache::Prune() {
  std::erase_if(entries_, [](auto& e) { return e.second.texture.expired(); });
}

}  // namespace engine
