/*
 * Turns finished frames into small blurred textures that can be looked up by name. Requests wait
 * in the current service's state until ServeFrame takes the whole queue, reads the frame once, and
 * then shrinks, blurs, records and publishes a picture for each request before running its answer.
 * When there is no frame, a flat grey picture goes down the same path, so records and answers
 * still appear. Publish is a second way in, for a picture that is already made.
 */
#include "engine/render/BlurService.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/platform/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"

namespace engine {
namespace {
struct Pending {
  std::string name;
  BlurSettings settings;
  BlurService::Answer answer;
};
}  // namespace

struct BlurService::State {
  std::vector<Pending> pending;
  std::map<std::string, std::shared_ptr<RenderTexture>> published;
  std::vector<BlurRecord> records;
};

BlurService::BlurService() : state_(std::make_unique<State>()) {}
BlurService::~BlurService() = default;
BlurService::State& BlurService::S() { return *Current().state_; }

namespace {

// Centre weight first, then offsets 1 to 4, used on both sides. 0.227027 + 2 x 0.3864862 is about
// 1, so flat areas keep their brightness.
constexpr float kWeights[5] = {0.227027f, 0.1945946f, 0.1216216f, 0.054054f, 0.016216f};

void Pass(const PixelImage& src, PixelImage& dst, bool horizontal) {
  const int w = src.width(), h = src.height();
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      float acc[4] = {0, 0, 0, 0};
      for (int k = -4; k <= 4; ++k) {
        // Offsets past the border reuse the edge pixel: at x = 0, k = -4 to 0 all read column 0.
        // The weights still add up, so borders do not darken.
        int sx = horizontal ? std::clamp(x + k, 0, w - 1) : x;
        int sy = horizontal ? y : std::clamp(y + k, 0, h - 1);
        const uint8_t* p = src.At(sx, sy);
        float wgt = kWeights[k < 0 ? -k : k];
        for (int c = 0; c < 4; ++c) acc[c] += p[c] * wgt;
      }
      uint8_t* o = dst.At(x, y);
      // Rounding matters because the weights sum to slightly under 1: white comes to about
      // 254.9998, which truncation would turn into 254 on the first pass.
      for (int c = 0; c < 4; ++c) o[c] = static_cast<uint8_t>(std::clamp(std::lround(acc[c]), 0L, 255L));
    }
  }
}
}  // namespace

void BlurService::Request(const std::string& name, const BlurSettings& settings, Answer answer) {
  S().pending.push_back({name, settings, std::move(answer)});
}

bool BlurService::HasPending() { return !S().pending.empty(); }

std::shared_ptr<RenderTexture> BlurService::Published(const std::string& name) {
  auto it = S().published.find(name);
  return it == S().published.end() ? nullptr : it->second;
}

const std::vector<BlurRecord>& BlurService::Records() { return S().records; }
void BlurService::ClearRecords() { S().records.clear(); }

void BlurService::Reset() {
  S().pending.clear();
  S().published.clear();
  S().records.clear();
}

void BlurService::BlurPass(const PixelImage& src, PixelImage& dst, bool horizontal) {
  // Pass walks dst by the size of src, so a mismatch leaves dst untouched.
  if (src.empty() || src.width() != dst.width() || src.height() != dst.height()) return;
  Pass(src, dst, horizontal);
  dst.Touch();
}

std::shared_ptr<RenderTexture> BlurService::Publish(const std::string& name, std::shared_ptr<PixelImage> pixels,
                                                    const BlurRecord& record) {
  auto& recs = S().records;
  if (recs.size() >= kMaxRecords) recs.erase(recs.begin());
  recs.push_back(record);
  auto texture = std::make_shared<RenderTexture>(std::move(pixels));
  texture->address = name;
  S().published[name] = texture;
  return texture;
}

void BlurService::Blur(PixelImage& image, int pairs) {
  if (image.empty() || pairs <= 0) return;
  // A pass cannot work in place, since it would read neighbours it had already overwritten. The x
  // pass goes to tmp and the y pass back, so the result ends in image.
  PixelImage tmp(image.width(), image.height());
  for (int i = 0; i < pairs; ++i) {
    Pass(image, tmp, true);
    Pass(tmp, image, false);
  }
  image.Touch();
}

void BlurService::ServeFrame(Renderer& renderer) {
  if (S().pending.empty()) return;
  std::vector<Pending> work;
  // The queue is emptied before any answer runs, so a Request made inside an answer waits for the
  // next call and does not disturb this loop.
  work.swap(S().pending);
  // Several requests in one frame share one read of the frame.
  std::shared_ptr<PixelImage> frame;
  bool read = false;
  for (auto& p : work) {
    BlurSettings s = p.settings;
    // Written as a negated comparison so that NaN is caught too.
    if (!(s.renderScale > 0) || s.renderScale > 1) {
      Log::Warning(fmt::format("Blur scale {} is outside (0, 1]; 0.3 is used", s.renderScale));
      s.renderScale = 0.3f;
    }
    if (s.passLoop < 0) s.passLoop = 0;
    // The flag is separate from the pointer, so a read that gave null is not tried again for the
    // next request.
    if (!read && !renderer.headless()) {
      frame = renderer.ReadFrame();
      read = true;
    }
    int fw = frame ? frame->width() : renderer.width(), fh = frame ? frame->height() : renderer.height();
    // A width of 1366 at 0.3 gives 409; a width of 2 would truncate to 0 and is raised to 1.
    int w = std::max(1, static_cast<int>(static_cast<float>(fw) * s.renderScale));
    int h = std::max(1, static_cast<int>(static_cast<float>(fh) * s.renderScale));
    std::shared_ptr<PixelImage> out;
    if (frame) {
      out = frame->Resized(w, h);
      Blur(*out, 1 + s.passLoop);
    } else {
      out = std::make_shared<PixelImage>(w, h, Color{0.2f, 0.2f, 0.2f, 1});
    }
    BlurRecord rec{p.name, World::Exists() ? World::Current().frameCount() : 0, fw, fh, w, h, 2 * (1 + s.passLoop),
                   frame == nullptr};
    auto& recs = S().records;
    if (recs.size() >= kMaxRecords) recs.erase(recs.begin());
    recs.push_back(rec);
    auto texture = std::make_shared<RenderTexture>(out);
    texture->address = p.name;
    S().published[p.name] = texture;
    // The texture is already published here, so an answer that calls Published with this name gets
    // the same picture.
    if (p.answer) Guard("blur answer", nullptr, [&] { p.answer(texture); });
  }
}

}  // namespace engine
