#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/host/Runtime.h"
#include "engine/render/BlurService.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/ScriptableRenderer.h"
#include "engine/render/UIGrabPassFeature.h"
#include "engine/scene/World.h"
#include "engine/ui/Camera.h"
#include "engine/ui/RawImage.h"
#include "ui/UIGrabPass.h"
#include "engine/render/null/HeadlessRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/render/UiPainter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace {
using namespace engine;

// A screen of 500 UI elements on the default window (540 x 1200): 250 coloured boxes, 100
// missing-art icons, 100 texts in Chinese and English (20 of them change every frame, like
// counters) and 50 buttons with labels.
struct Screen500 {
  Runtime rt;
  std::vector<Text*> counters;
  int frame = 0;

  Screen500() : rt(Opts()) {
    Screen::SetSize(540, 1200);
    auto* canvas = GameObject::Create("Canvas", nullptr, true);
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    int n = 0;
    auto place = [&](const std::string& name, Vec2 size) {
      auto* g = GameObject::Create(name, canvas, true);
      auto* rt = g->rectTransform();
      rt->sizeDelta = size;
      int i = n++;
      rt->anchoredPosition = {static_cast<float>((i % 10) * 100 - 450), static_cast<float>((i / 10) * 46 - 1150)};
      return g;
    };
    for (int i = 0; i < 250; ++i)
      place("Box" + std::to_string(i), {96, 42})->AddComponent<Image>()->color = {0.2f + (i % 7) * 0.1f, 0.3f, 0.5f, 0.9f};
    for (int i = 0; i < 100; ++i)
      place("Icon" + std::to_string(i), {42, 42})->AddComponent<Image>()->sprite =
          Sprite::Placeholder("icon_" + std::to_string(i % 25));
    for (int i = 0; i < 100; ++i) {
      auto* t = place("Text" + std::to_string(i), {96, 42})->AddComponent<Text>();
      t->fontSize = 24;
      t->SetText(i % 2 ? "银两 <color=#FFD24A>1.2万</color>" : "Lv " + std::to_string(i));
      if (i < 20) counters.push_back(t);
    }
    for (int i = 0; i < 50; ++i) {
      auto* g = place("Button" + std::to_string(i), {96, 42});
      g->AddComponent<Image>()->color = {0.75f, 0.22f, 0.17f, 1};
      g->AddComponent<Button>();
      auto* label = GameObject::Create("Label", g, true);
      label->rectTransform()->StretchToParent();
      auto* t = label->AddComponent<Text>();
      t->fontSize = 22;
      t->alignment = TextAnchor::MiddleCenter;
      t->SetText("升级");
    }
    rt.Step(1.0f / 60);
  }
  void Frame() {
    ++frame;
    for (size_t i = 0; i < counters.size(); ++i) counters[i]->SetText(std::to_string(frame * 7 + i) + " 两");
    rt.Step(1.0f / 60);
  }
  static Options Opts() {
    Options o;
    o.headless = true;
    o.dataDir = "/tmp/wuxia-bench-render";
    return o;
  }
};

// SDL's software renderer on a 540 x 1200 surface: the window's drawing path with no GPU, so
// a real window does at least this well.
struct SoftwareWindow {
  Runtime& rt;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 1200, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  std::unique_ptr<SdlRenderer> renderer = std::make_unique<SdlRenderer>(sdl);
  explicit SoftwareWindow(Runtime& run) : rt(run) { rt.UseRenderer(renderer.get()); }
  ~SoftwareWindow() {
    rt.UseRenderer(nullptr);
    renderer.reset();
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
  }
};
}  // namespace

// A whole frame (update, layout, drawing walk, rasterising) with 500 UI elements; at 60
// frames per second the budget is 16.7 ms.
static void BM_WindowFrameWith500UiElements(benchmark::State& state) {
  Screen500 screen;
  SoftwareWindow window(screen.rt);
  screen.Frame();
  for (auto _ : state) screen.Frame();
  state.counters["draw_calls"] = window.renderer->frameStats().drawCalls;
  state.counters["items"] = UiPainter::lastItemCount();
}
BENCHMARK(BM_WindowFrameWith500UiElements)->Unit(benchmark::kMillisecond);

// The same frame on the headless renderer, which records the draws: the cost of the walk
// and the meshes without rasterising.
static void BM_HeadlessPaintWith500UiElements(benchmark::State& state) {
  Screen500 screen;
  screen.rt.render().SetPaintHeadless(true);
  screen.Frame();
  for (auto _ : state) screen.Frame();
  state.counters["draws"] = static_cast<double>(dynamic_cast<HeadlessRenderer&>(Renderer::Current()).draws().size());
}
BENCHMARK(BM_HeadlessPaintWith500UiElements)->Unit(benchmark::kMillisecond);

// ---- The blurred backdrop ----
namespace {
// A run drawing into SDL's software renderer at the reference size 1080 x 2400, with a busy
// picture (a grid of coloured boxes), an interface camera and the grab pass of the backdrops.
struct BlurScreen {
  Runtime rt;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1080, 2400, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  std::unique_ptr<SdlRenderer> renderer = std::make_unique<SdlRenderer>(sdl);
  GameObject* canvas = nullptr;
  Camera* camera = nullptr;

  BlurScreen() : rt(Screen500::Opts()) {
    Screen::SetSize(1080, 2400);
    rt.UseRenderer(renderer.get());
    rt.pipeline().renderer().Load(nlohmann::json::parse(
        R"({"features": [{"type": "UIGrabPassFeature", "uiCameraName": "UICamera", "renderScale": 0.3, "m_PassLoop": 2}]})"));
    camera = GameObject::Create("UICamera", nullptr, true)->AddComponent<Camera>();
    canvas = GameObject::Create("Canvas", nullptr, true);
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    for (int i = 0; i < 72; ++i) {
      auto* g = GameObject::Create("Tile" + std::to_string(i), canvas, true);
      g->rectTransform()->sizeDelta = {180, 200};
      g->rectTransform()->anchoredPosition = {static_cast<float>((i % 6) * 180 - 450), static_cast<float>((i / 6) * 200 - 1100)};
      g->AddComponent<Image>()->color = {(i % 3) * 0.5f, (i % 5) * 0.25f, (i % 2) * 1.0f, 1};
    }
    rt.Step(1.0f / 60);
  }
  ~BlurScreen() {
    rt.world().Clear();
    rt.UseRenderer(nullptr);
    renderer.reset();
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
  }
};
}  // namespace

// One grab of the finished 1080 x 2400 frame: the copy at 0.3 of its size (324 x 720), the
// two direction passes and two more pairs, published for the backdrops.
static void BM_GrabAndBlur1080x2400(benchmark::State& state) {
  BlurScreen screen;
  auto* feature = UIGrabPassFeature::Instance();
  feature->SetActive(true);
  CameraData cam;
  cam.camera = screen.camera;
  cam.name = "UICamera";
  cam.cameraTargetDescriptor = {1080, 2400, 24};
  for (auto _ : state) screen.rt.pipeline().renderer().RenderCamera(cam, *screen.renderer);
  auto cache = BlurService::Published(UIGrabPassFeature::kCacheTextureName);
  state.counters["width"] = cache ? cache->width : 0;
  state.counters["height"] = cache ? cache->height : 0;
}
BENCHMARK(BM_GrabAndBlur1080x2400)->Unit(benchmark::kMillisecond);

// One backdrop from its start to its fade-in: frame 0 (the grab of that frame), frame 1 (the
// copy into its screen-sized texture), frame 2 (the pass released); whole frames each, drawing
// included, then its removal.
static void BM_BackdropFrames0To2(benchmark::State& state) {
  BlurScreen screen;
  for (auto _ : state) {
    auto* b = GameObject::Create("UIGrabPassPanel", screen.canvas, true);
    b->rectTransform()->StretchToParent();
    b->AddComponent<RawImage>();
    b->AddComponent<UIGrabPass>();
    for (int f = 0; f < 3; ++f) screen.rt.Step(1.0f / 60);
    state.PauseTiming();
    GameObject::Destroy(b);
    screen.rt.Step(1.0f / 60);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BackdropFrames0To2)->Unit(benchmark::kMillisecond);
