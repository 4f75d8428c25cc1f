#pragma once
// The SDL2 back end: draws with SDL_Renderer (SDL_RenderGeometry for every shape) into an
// off-screen frame target of the output's size, which Present shows in the window with the
// overlay (the immediate-mode GUI) over it. Tests use it on a software surface.
//
// An idle game shows the same picture most of the time, so the calls of a frame are kept
// until EndFrame: a frame that asks for exactly what the last one drew is not drawn again,
// and Present leaves the window alone while neither the frame nor the overlay changed.
#include <SDL.h>

#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class SdlRenderer : public Renderer {
 public:
  // Does not own `renderer`.
  explicit SdlRenderer(SDL_Renderer* renderer);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  bool headless() const override { return false; }
  int width() const override { return width_; }
  int height() const override { return height_; }
  // Follows the output size (a resized window) at the start of each frame.
  void BeginFrame(Color clear) override;
  void EndFrame() override;
  void SetClip(const Rect* clip) override;
  void DrawTriangles(const PixelImage* image, const Vertex* vertices, int vertexCount, const int* indices,
                     int indexCount) override;
  void Present() override;
  std::shared_ptr<PixelImage> ReadFrame() override { return Read(false); }
  void WriteFrame(const PixelImage& image) override;
  // The finished frame with the overlay drawn over it: what the window shows.
  std::shared_ptr<PixelImage> ReadFrameWithOverlay() { return Read(true); }

  // What Present draws over the frame. `visible` tells whether it shows anything now.
  struct Overlay {
    std::function<bool()> visible;
    std::function<void()> draw;
  };
  void SetOverlay(Overlay overlay) { overlay_ = std::move(overlay); }
  // The window lost what it showed (it was uncovered): the next Present shows the frame
  // again. With `targetsLost` (the back end reset its render targets) the next frame is also
  // drawn again.
  void Invalidate(bool targetsLost = false);

  SDL_Renderer* sdl() const { return renderer_; }
  size_t cachedTextures() const { return textures_.size(); }
  // Frames drawn into the frame target, and frames shown, since the start.
  int64_t framesRasterised() const { return rasterised_; }
  int64_t framesPresented() const { return presented_; }

  // Pictures unused for this many frames are released from the back end.
  static constexpr int kTextureIdleFrames = 120;

 private:
  // One recorded DrawTriangles: its vertices and indices live in the frame's arrays.
  struct Command {
    SDL_Texture* texture;
    uint64_t imageId;
    bool opaque;  // plain colour without transparency: drawn without blending
    bool clipped;
    SDL_Rect clip;
    int firstVertex, vertexCount, firstIndex, indexCount;
    bool operator==(const Command& o) const;
  };
  struct Recording {
    Color clear;
    int width = 0, height = 0;
    std::vector<Command> commands;
    std::vector<float> xy, uv;
    std::vector<SDL_Color> colors;
    std::vector<int> indices;
    void Clear();
    bool operator==(const Recording& o) const;
  };

  std::shared_ptr<PixelImage> Read(bool withOverlay);
  SDL_Texture* TextureFor(const PixelImage& image);
  bool EnsureTarget();
  void Rasterise();
  void ShowFrame();
  void Evict();

  struct Cached {
    SDL_Texture* texture = nullptr;
    int64_t lastUsed = 0;
  };
  SDL_Renderer* renderer_;
  SDL_Texture* frame_ = nullptr;
  int width_ = 0, height_ = 0;
  int frameW_ = 0, frameH_ = 0;
  std::unordered_map<uint64_t, Cached> textures_;
  Recording current_, shown_;  // the frame being asked for, and the one in the target
  bool clipped_ = false;
  SDL_Rect clip_{};
  bool targetValid_ = false;   // the target holds `shown_`
  bool presentDue_ = true;     // the window does not show the target yet
  bool overlayShown_ = false;  // the last present drew a visible overlay
  Overlay overlay_;
  int64_t rasterised_ = 0, presented_ = 0;
};

}  // namespace engine
