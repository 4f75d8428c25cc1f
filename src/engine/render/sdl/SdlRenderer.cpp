/*
 * Records a frame's draw calls and replays them through SDL when they differ from what the target
 * holds. BeginFrame fits the target to the output and empties current_, SetClip and DrawTriangles
 * build the new recording, and EndFrame compares it with shown_, rasterises on a difference and
 * swaps the two. Present copies the target to the window and draws the overlay on it. targetValid_
 * says whether shown_ still describes the target, presentDue_ whether the window is behind.
 * Callers have y going up and SDL has it going down, so clips and vertices are flipped with the
 * height that BeginFrame read.
 */
#include "engine/render/sdl/SdlRenderer.h"

#include <algorithm>
#include <vector>

#include <cmath>
#include <cstring>

#include "engine/platform/Log.h"

namespace engine {
namespace {
// Clamps before scaling, so out-of-range colours saturate rather than wrap; 0.5 gives 127.5, which
// rounds to 128.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); }

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

// Compares bit patterns, so 0.0 and -0.0 count as different, which costs a redraw. The empty check
// keeps null pointers away from memcmp.
template <typename T>
bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}
}  // namespace

bool SdlRenderer::Command::operator==(const Command& o) const {
  // The picture by its id: the back end's texture for it may have been made again.
  return imageId == o.imageId && opaque == o.opaque && clipped == o.clipped && (!clipped || SameRect(clip, o.clip)) &&
         firstVertex == o.firstVertex && vertexCount == o.vertexCount && firstIndex == o.firstIndex &&
         indexCount == o.indexCount;
}

// The vectors keep their capacity for the next recording. The clear colour and size stay as they
// were; BeginFrame sets them.
void SdlRenderer::Recording::Clear() {
  commands.clear();
  xy.clear();
  uv.clear();
  colors.clear();
  indices.clear();
}

bool SdlRenderer::Recording::operator==(const Recording& o) const {
  return clear == o.clear && width == o.width && height == o.height && commands == o.commands && SameBytes(xy, o.xy) &&
         SameBytes(uv, o.uv) && SameBytes(colors, o.colors) && SameBytes(indices, o.indices);
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_GetRendererOutputSize(renderer_, &width_, &height_);
}

SdlRenderer::~SdlRenderer() {
  for (auto& [id, c] : textures_) SDL_DestroyTexture(c.texture);
  if (frame_) SDL_DestroyTexture(frame_);
}

// Returns true when the target had to be made anew: its content is then undefined, and the caller
// has to mark it invalid. A failed creation leaves frame_ null, which makes the next frame try
// again.
bool SdlRenderer::EnsureTarget() {
  SDL_GetRendererOutputSize(renderer_, &width_, &height_);
  if (frame_ && frameW_ == width_ && frameH_ == height_) return false;
  if (frame_) SDL_DestroyTexture(frame_);
  frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_, height_);
  if (!frame_) Log::Error(std::string("Cannot create the frame target: ") + SDL_GetError());
  frameW_ = width_;
  frameH_ = height_;
  return true;
}

void SdlRenderer::Invalidate(bool targetsLost) {
  if (targetsLost) targetValid_ = false;
  presentDue_ = true;
}

void SdlRenderer::BeginFrame(Color clear) {
  Renderer::BeginFrame(clear);
  if (EnsureTarget()) targetValid_ = false;
  current_.Clear();
  current_.clear = clear;
  current_.width = width_;
  current_.height = height_;
  clipped_ = false;
}

void SdlRenderer::EndFrame() {
  if (!targetValid_ || !(current_ == shown_)) {
    Rasterise();
    // shown_ takes what was just drawn, and current_ gets the old arrays to reuse. Without a
    // target nothing counts as drawn, so the next frame rasterises again.
    std::swap(current_, shown_);
    targetValid_ = frame_ != nullptr;
    presentDue_ = true;
  }
  // Comes after Rasterise, which draws with the texture pointers in the commands. Those left in
  // shown_ may go stale here; they aren't drawn with again, and comparison goes by image id.
  Evict();
}

void SdlRenderer::Rasterise() {
  const Recording& f = current_;
  SDL_SetRenderTarget(renderer_, frame_);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, Byte(f.clear.r), Byte(f.clear.g), Byte(f.clear.b), 255);
  SDL_RenderClear(renderer_);
  // These mirror the state set just above, so SDL is called only where a command changes it.
  bool blending = false, clipped = false;
  SDL_Rect clip{};
  for (const Command& c : f.commands) {
    if (c.clipped != clipped || (c.clipped && !SameRect(c.clip, clip))) {
      clipped = c.clipped;
      clip = c.clip;
      SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
    }
    // Blending an opaque colour gives that colour: the plain fill is much cheaper.
    if (blending == c.opaque) {
      blending = !c.opaque;
      SDL_SetRenderDrawBlendMode(renderer_, blending ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    }
    // Indices count from the command's own first vertex, so the arrays are passed shifted:
    // firstVertex 4 starts xy and uv at float 8, and index 0 means vertex 4.
    int rc = SDL_RenderGeometryRaw(renderer_, c.texture, f.xy.data() + c.firstVertex * 2, sizeof(float) * 2,
                                   f.colors.data() + c.firstVertex, sizeof(SDL_Color), f.uv.data() + c.firstVertex * 2,
                                   sizeof(float) * 2, c.vertexCount, f.indices.data() + c.firstIndex, c.indexCount,
                                   sizeof(int));
    if (rc != 0) {
      static bool reported = false;
      if (!reported) Log::Error(std::string("Drawing failed: ") + SDL_GetError());
      reported = true;
    }
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderTarget(renderer_, nullptr);
  ++rasterised_;
}

void SdlRenderer::ShowFrame() {
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  // The frame covers the whole output and replaces what was there (no blending).
  if (frame_) {
    SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
  } else {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
}

void SdlRenderer::Present() {
  bool overlay = overlay_.visible && overlay_.visible();
  // A visible overlay may change every frame; one that was just closed is cleared once.
  if (!presentDue_ && !overlay && !overlayShown_) return;
  ShowFrame();
  if (overlay && overlay_.draw) overlay_.draw();
  SDL_RenderPresent(renderer_);
  // Remembered so that closing the overlay forces one more present. That one stores false here,
  // and the next may return early.
  overlayShown_ = overlay;
  presentDue_ = false;
  ++presented_;
}

void SdlRenderer::SetClip(const Rect* clip) {
  ++stats_.clipChanges;
  if (!clip) {
    clipped_ = false;
    return;
  }
  // Whole pixels that the rectangle covers, in top-down rows.
  int x0 = static_cast<int>(std::floor(clip->xMin())), x1 = static_cast<int>(std::ceil(clip->xMax()));
  // With height_ 600, a clip from y 100.5 to 200.25 gives top floor(399.75) = 399 and bottom
  // ceil(499.5) = 500, so 101 rows.
  int top = static_cast<int>(std::floor(height_ - clip->yMax())), bottom = static_cast<int>(std::ceil(height_ - clip->yMin()));
  SDL_Rect r{x0, top, std::max(0, x1 - x0), std::max(0, bottom - top)};
  // An empty clip rectangle means "no clip" to SDL; a rectangle outside the frame hides all.
  if (r.w == 0 || r.h == 0) r = {-2, -2, 1, 1};
  clipped_ = true;
  clip_ = r;
}

// Textures are cached by image id and pixels are uploaded only on a miss, so changed pixels need a
// new id to show. Each hit renews lastUsed; this happens while recording, so a texture stays
// cached even when its frames are not rasterised again.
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
  // SDL blends textured geometry by the texture's own mode, not by the draw mode that Rasterise
  // switches.
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  textures_[image.id()] = {t, framesDrawn_};
  ++stats_.uploads;
  return t;
}

void SdlRenderer::Evict() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    // Strictly more: after 120 idle frames a texture stays, after 121 it goes.
    if (framesDrawn_ - it->second.lastUsed > kTextureIdleFrames) {
      SDL_DestroyTexture(it->second.texture);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

namespace {
// SDL's software renderer reads outside a texture when it fills a large textured triangle
// (a screen-sized picture, such as the blurred backdrop, crashes it). A large textured quad is
// drawn as a grid of small ones instead, the same picture.
constexpr float kMaxTexturedSpan = 128;

// Both orders cut the quad along the diagonal 0-2. A quad with another index order isn't split and
// is recorded as it came.
bool IsQuadFan(const int* idx) {
  const int a[6] = {0, 1, 2, 2, 3, 0}, b[6] = {0, 1, 2, 0, 2, 3};
  return std::equal(idx, idx + 6, a) || std::equal(idx, idx + 6, b);
}

Vertex Lerp(const Vertex& p, const Vertex& q, float t) {
  Vertex o;
  o.position = p.position + (q.position - p.position) * t;
  o.uv = p.uv + (q.uv - p.uv) * t;
  o.color = Color{p.color.r + (q.color.r - p.color.r) * t, p.color.g + (q.color.g - p.color.g) * t,
                  p.color.b + (q.color.b - p.color.b) * t, p.color.a + (q.color.a - p.color.a) * t};
  return o;
}
}  // namespace

void SdlRenderer::DrawTriangles(const PixelImage* image, const Vertex* v, int n, const int* indices, int indexCount) {
  if (n <= 0 || indexCount < 3) return;
  if (image && !image->empty() && n == 4 && indexCount == 6 && IsQuadFan(indices)) {
    float span = 0;
    for (int i = 0; i < 4; ++i)
      for (int j = i + 1; j < 4; ++j) {
        Vec2 d = v[i].position - v[j].position;
        span = std::max({span, std::abs(d.x), std::abs(d.y)});
      }
    if (span > kMaxTexturedSpan) {
      // The longest extent on either axis sets the number of cells: a 1920 by 1080 quad gives k =
      // 15, so 256 vertices and 1350 indices in cells of 128 by 72.
      const int k = static_cast<int>(std::ceil(span / kMaxTexturedSpan));
      std::vector<Vertex> grid;
      grid.reserve(static_cast<size_t>((k + 1) * (k + 1)));
      // Corners 0, 1, 2, 3 go round the quad: edge 0-1 faces edge 3-2.
      for (int row = 0; row <= k; ++row) {
        const float t = static_cast<float>(row) / k;
        Vertex a = Lerp(v[0], v[1], t), b = Lerp(v[3], v[2], t);
        for (int col = 0; col <= k; ++col) grid.push_back(Lerp(a, b, static_cast<float>(col) / k));
      }
      std::vector<int> tri;
      tri.reserve(static_cast<size_t>(k * k * 6));
      for (int row = 0; row < k; ++row)
        for (int col = 0; col < k; ++col) {
          // i1 is the same column one row on. With k = 2, row 1 and column 0 give i0 = 3 and i1 =
          // 6, so the triangles are 3, 6, 7 and 7, 4, 3.
          int i0 = row * (k + 1) + col, i1 = i0 + k + 1;
          tri.insert(tri.end(), {i0, i1, i1 + 1, i1 + 1, i0 + 1, i0});
        }
      // Recurses one level only: k is at least 2 here, so the grid has nine or more vertices and
      // fails the n == 4 test.
      DrawTriangles(image, grid.data(), static_cast<int>(grid.size()), tri.data(), static_cast<int>(tri.size()));
      return;
    }
  }
  SDL_Texture* tex = image && !image->empty() ? TextureFor(*image) : nullptr;
  Recording& f = current_;
  Command c{tex, tex ? image->id() : 0, !tex, clipped_, clipped_ ? clip_ : SDL_Rect{}, static_cast<int>(f.colors.size()),
            n, static_cast<int>(f.indices.size()), indexCount};
  const float h = static_cast<float>(height_);
  for (int i = 0; i < n; ++i) {
    f.xy.push_back(v[i].position.x);
    f.xy.push_back(h - v[i].position.y);
    SDL_Color col{Byte(v[i].color.r), Byte(v[i].color.g), Byte(v[i].color.b), Byte(v[i].color.a)};
    // One vertex below full alpha makes the whole command blend, because colours are interpolated
    // between vertices.
    c.opaque = c.opaque && col.a == 255;
    f.colors.push_back(col);
    f.uv.push_back(v[i].uv.x);
    // uv.y counts from the bottom of the picture, SDL's from its first row.
    f.uv.push_back(1.0f - v[i].uv.y);
  }
  f.indices.insert(f.indices.end(), indices, indices + indexCount);
  f.commands.push_back(c);
  ++stats_.drawCalls;
  stats_.triangles += indexCount / 3;
}

// An image of another size than the target is ignored. Blending is off so that the picture
// replaces the pixels, alpha included.
void SdlRenderer::WriteFrame(const PixelImage& image) {
  if (!frame_ || image.width() != frameW_ || image.height() != frameH_) return;
  SDL_Texture* picture =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width(), image.height());
  if (!picture) return;
  SDL_UpdateTexture(picture, nullptr, image.data(), image.pitch());
  SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, frame_);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderCopy(renderer_, picture, nullptr, nullptr);
  SDL_SetRenderTarget(renderer_, previous);
  SDL_DestroyTexture(picture);
  // The next frame is drawn again rather than kept: this one is no longer what it recorded.
  targetValid_ = false;
  presentDue_ = true;
}

// With the overlay, the frame is first copied into a temporary target and the overlay drawn there,
// so frame_ keeps the plain frame. If that target can't be made, the plain frame is read. The
// overlay's draw runs whatever its visible would say.
std::shared_ptr<PixelImage> SdlRenderer::Read(bool withOverlay) {
  if (!frame_) return nullptr;
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  SDL_Texture* source = frame_;
  SDL_Texture* composed = nullptr;
  if (withOverlay && overlay_.draw) {
    composed = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, frameW_, frameH_);
    if (composed) {
      SDL_SetRenderTarget(renderer_, composed);
      SDL_RenderSetClipRect(renderer_, nullptr);
      SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
      overlay_.draw();
      source = composed;
    }
  }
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
