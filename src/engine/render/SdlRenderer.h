#pragma once
// The SDL2 back end: draws with SDL_Renderer (SDL_RenderGeometry for every shape) into an
// off-screen frame target of the output's size. The window host shows that frame, draws the
// immediate-mode GUI over it and presents; tests use it on a software surface.
#include <functional>
#include <unordered_map>

#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Texture;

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
  std::shared_ptr<PixelImage> ReadFrame() override;
  // The finished frame with `overlay` drawn over it (the immediate-mode GUI): what the
  // window shows.
  std::shared_ptr<PixelImage> ReadFrameWith(const std::function<void()>& overlay);

  // Copies the finished frame to the output (the window's back buffer).
  void ShowFrame();
  SDL_Renderer* sdl() const { return renderer_; }
  size_t cachedTextures() const { return textures_.size(); }

  // Pictures unused for this many frames are released from the back end.
  static constexpr int kTextureIdleFrames = 120;

 private:
  SDL_Texture* TextureFor(const PixelImage& image);
  void EnsureTarget();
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
  std::vector<float> xy_;
  std::vector<int> colors_;
  std::vector<float> uv_;
};

}  // namespace engine
