/*
 * Draws triangles through SDL into an off-screen target texture, which ShowFrame copies to the
 * output and ReadFrameWith reads back as pixels. BeginFrame sizes and binds that target, SetClip
 * and DrawTriangles act on whichever target is bound, and EndFrame unbinds it and drops idle
 * textures. Positions arrive with y pointing up and are flipped against height_ on their way to
 * SDL. Uploaded pictures are cached by image id and stamped with framesDrawn_, which Evict
 * compares to find the idle ones.
 */
#include "engine/render/SdlRenderer.h"

#include <SDL.h>

#include <cmath>
#include <cstring>

#include "engine/platform/Log.h"

namespace engine {
namespace {
// Clamping first keeps the cast within 0 to 255, and rounding takes 0.5 (127.5) to 128.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); }
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_GetRendererOutputSize(renderer_, &width_, &height_);
}

// SDL frees a renderer's textures along with it, so the SDL_Renderer must outlive this object.
SdlRenderer::~SdlRenderer() {
  for (auto& [id, c] : textures_) SDL_DestroyTexture(c.texture);
  if (frame_) SDL_DestroyTexture(frame_);
}

void SdlRenderer::EnsureTarget() {
  SDL_GetRendererOutputSize(renderer_, &width_, &height_);
  // The target is kept while the output size stays the same. A failed creation leaves frame_ null,
  // so this test fails and the next BeginFrame tries again.
  if (frame_ && frameW_ == width_ && frameH_ == height_) return;
  if (frame_) SDL_DestroyTexture(frame_);
  frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_, height_);
  if (!frame_) Log::Error(std::string("Cannot create the frame target: ") + SDL_GetError());
  frameW_ = width_;
  frameH_ = height_;
}

void SdlRenderer::BeginFrame(Color clear) {
  Renderer::BeginFrame(clear);
  EnsureTarget();
  SDL_SetRenderTarget(renderer_, frame_);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, Byte(clear.r), Byte(clear.g), Byte(clear.b), 255);
  SDL_RenderClear(renderer_);
}

void SdlRenderer::EndFrame() {
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderTarget(renderer_, nullptr);
  Evict();
}

void SdlRenderer::ShowFrame() {
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  // Null rectangles stretch the whole frame over the whole output, so a size mismatch scales the
  // picture. Without a frame the output stays black.
  if (frame_) SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
}

void SdlRenderer::SetClip(const Rect* clip) {
  ++stats_.clipChanges;
  if (!clip) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  // Whole pixels that the rectangle covers, in top-down rows.
  int x0 = static_cast<int>(std::floor(clip->xMin())), x1 = static_cast<int>(std::ceil(clip->xMax()));
  // Flipping y swaps the edges: yMax gives the top row. With a height of 600, a clip from y 100.5
  // to 200.25 gives top 399 and bottom 500, so partly covered rows are included.
  int top = static_cast<int>(std::floor(height_ - clip->yMax())), bottom = static_cast<int>(std::ceil(height_ - clip->yMin()));
  SDL_Rect r{x0, top, std::max(0, x1 - x0), std::max(0, bottom - top)};
  // An empty clip rectangle means "no clip" to SDL; a rectangle outside the frame hides all.
  if (r.w == 0 || r.h == 0) r = {-2, -2, 1, 1};
  SDL_RenderSetClipRect(renderer_, &r);
}

// Pixels are uploaded once per image id, so later changes to a picture under the same id do not
// reach the screen. A failed creation is not cached and is tried again at the next draw.
SDL_Texture* SdlRenderer::TextureFor(const PixelImage& image) {
  auto it = textures_.find(image.id());
  if (it != textures_.end()) {
    it->second.lastUsed = framesDrawn_;
    return it->second.texture;
  }
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width(),
                                     image.height());
  if (!t) {
    Log::Error(std::string("Cannot create a texture: ") + SDL_GetError());
    return nullptr;
  }
  SDL_UpdateTexture(t, nullptr, image.data(), image.pitch());
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  textures_[image.id()] = {t, framesDrawn_};
  ++stats_.uploads;
  return t;
}

void SdlRenderer::Evict() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    // With a limit of 120, a texture last used at frame 10 survives through frame 130 and goes at
    // 131.
    if (framesDrawn_ - it->second.lastUsed > kTextureIdleFrames) {
      SDL_DestroyTexture(it->second.texture);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

void SdlRenderer::DrawTriangles(const PixelImage* image, const Vertex* v, int n, const int* indices, int indexCount) {
  if (n <= 0 || indexCount < 3) return;
  // A missing or empty image leaves tex null, and SDL then fills the triangles with the vertex
  // colours alone.
  SDL_Texture* tex = image && !image->empty() ? TextureFor(*image) : nullptr;
  xy_.resize(static_cast<size_t>(n) * 2);
  colors_.resize(n);
  uv_.resize(static_cast<size_t>(n) * 2);
  const float h = static_cast<float>(height_);
  for (int i = 0; i < n; ++i) {
    xy_[i * 2] = v[i].position.x;
    // Both y and v are flipped, since SDL counts rows from the top: with a height of 600, y 100
    // becomes 500, and v 0 becomes 1.
    xy_[i * 2 + 1] = h - v[i].position.y;
    SDL_Color c{Byte(v[i].color.r), Byte(v[i].color.g), Byte(v[i].color.b), Byte(v[i].color.a)};
    // Each int in colors_ only serves as four bytes of storage for one SDL_Color, which is why the
    // stride passed below is sizeof(int).
    std::memcpy(&colors_[i], &c, sizeof c);
    uv_[i * 2] = v[i].uv.x;
    uv_[i * 2 + 1] = 1.0f - v[i].uv.y;
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  int rc = SDL_RenderGeometryRaw(renderer_, tex, xy_.data(), sizeof(float) * 2,
                                 reinterpret_cast<const SDL_Color*>(colors_.data()), sizeof(int), uv_.data(),
                                 sizeof(float) * 2, n, indices, indexCount, sizeof(int));
  if (rc != 0) {
    // The flag is shared by the whole process, so a failure that repeats at every draw is logged
    // once. Failed draws are left out of the statistics.
    static bool reported = false;
    if (!reported) Log::Error(std::string("Drawing failed: ") + SDL_GetError());
    reported = true;
    return;
  }
  ++stats_.drawCalls;
  stats_.triangles += indexCount / 3;
}

std::shared_ptr<PixelImage> SdlRenderer::ReadFrame() { return ReadFrameWith(nullptr); }

std::shared_ptr<PixelImage> SdlRenderer::ReadFrameWith(const std::function<void()>& overlay) {
  if (!frame_) return nullptr;
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  SDL_Texture* source = frame_;
  SDL_Texture* composed = nullptr;
  if (overlay) {
    // The overlay goes onto a copy, so frame_ itself stays unchanged. If the copy cannot be
    // created, the overlay is not called and the plain frame is read.
    composed = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, frameW_, frameH_);
    if (composed) {
      SDL_SetRenderTarget(renderer_, composed);
      SDL_RenderSetClipRect(renderer_, nullptr);
      SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
      overlay();
      source = composed;
    }
  }
  // SDL reads pixels from the bound target, so the source must be bound until the read is done.
  // The caller's target is restored before the copy is destroyed.
  SDL_SetRenderTarget(renderer_, source);
  auto img = std::make_shared<PixelImage>(frameW_, frameH_);
  int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, img->data(), img->pitch());
  SDL_SetRenderTarget(renderer_, previous);
  if (composed) SDL_DestroyTexture(composed);
  if (rc != 0) {
    Log::Error(std::string("Cannot read the frame: ") + SDL_GetError());
    return nullptr;
  }
  // The frame is opaque; the alpha channel of the target is not meaningful.
  for (size_t i = 3; i < img->byteSize(); i += 4) img->data()[i] = 255;
  return img;
}

}  // namespace engine
