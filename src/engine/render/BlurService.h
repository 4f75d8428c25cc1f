#pragma once
// The blurred backdrop's picture: on request the finished frame is grabbed at a fraction of
// its size (0.3 by default, whole pixels, truncated), blurred in one direction and then the
// other, then `passLoop` more times in both directions, and published as a texture under a
// name that any raw image can show. The window grabs the real frame; headless, a plain
// picture of the right size is published, and every grab is recorded with its passes and
// sizes either way.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/CurrentInstance.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderTexture.h"

namespace engine {

class Renderer;

struct BlurSettings {
  float renderScale = 0.3f;
  int passLoop = 2;
};

struct BlurRecord {
  std::string name;
  int64_t frame = 0;
  int frameWidth = 0, frameHeight = 0;  // the grabbed frame
  int width = 0, height = 0;            // the published picture
  int passes = 0;                       // one-direction passes, 2 x (1 + passLoop)
  bool headless = false;
};

// One per run (the Runtime's); the calls go to the current one.
class BlurService : public CurrentInstance<BlurService> {
 public:
  BlurService();
  ~BlurService();
  BlurService(const BlurService&) = delete;
  BlurService& operator=(const BlurService&) = delete;

  using Answer = std::function<void(std::shared_ptr<RenderTexture>)>;
  // The grab happens once the frame being built now has been drawn; `answer` (if any)
  // runs right after the picture is published. A later grab under a name replaces it.
  static void Request(const std::string& name, const BlurSettings& settings, Answer answer = {});
  static bool HasPending();
  // The picture last published under `name`, or null.
  static std::shared_ptr<RenderTexture> Published(const std::string& name);
  static const std::vector<BlurRecord>& Records();
  static void ClearRecords();
  // Forgets pending requests and published pictures (a new run).
  static void Reset();

  // The drawing system calls this once the frame is finished.
  static void ServeFrame(Renderer& renderer);

  // The blur on pixels: `pairs` times a pass in x then a pass in y (9-tap Gaussian, edges
  // clamped).
  static void Blur(PixelImage& image, int pairs);
  // One 9-tap pass of `src` into `dst` (the same size) along x or along y.
  static void BlurPass(const PixelImage& src, PixelImage& dst, bool horizontal);
  // Publishes a picture made elsewhere (the grab pass of the render pipeline) under `name`,
  // with its record.
  static std::shared_ptr<RenderTexture> Publish(const std::string& name, std::shared_ptr<PixelImage> pixels,
                                                const BlurRecord& record);
  static constexpr size_t kMaxRecords = 256;

 private:
  struct State;
  static State& S();
  std::unique_ptr<State> state_;
};

}  // namespace engine
