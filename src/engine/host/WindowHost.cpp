#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/sdl/SdlMixerBackend.h"
#include "engine/host/Automation.h"
#include "engine/host/FrameLoop.h"
#include "engine/host/Host.h"
#include "engine/host/ScriptRunner.h"
#include "engine/platform/AppEvents.h"
#include "engine/ui/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "engine/render/ImmediateGui.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Screen.h"

namespace engine {
namespace {

KeyCode KeyOf(SDL_Keycode k) {
  switch (k) {
    case SDLK_g: return KeyCode::G;
    case SDLK_BACKQUOTE: return KeyCode::BackQuote;
    case SDLK_ESCAPE: return KeyCode::Escape;
    default: return KeyCode::None;
  }
}

int ButtonOf(uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return 0;
  }
}

class WindowDriver : public HostDriver {
 public:
  explicit WindowDriver(Runtime& rt) : rt_(rt) {}
  ~WindowDriver() override { Close(); }

  bool Open() {
    const Options& opt = rt_.options();
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // The game draws in software by default: an idle game stays open for hours, and a GPU
    // driver in software (what most machines without one fall back to) costs a core for
    // the same picture. The software path shows its frames through the window system's
    // own framebuffer, never through OpenGL. "render.driver" picks an SDL driver instead;
    // the environment still overrides both.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    std::string driver = Settings::Current().GetString("render.driver");
    if (!driver.empty()) SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver.c_str());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      Log::Error(std::string("Cannot open a window (no display?): ") + SDL_GetError() +
                 "; run with --headless to play without one");
      return false;
    }
    // Without a display SDL falls back to drivers that show nothing; only an explicit
    // SDL_VIDEODRIVER may choose those.
    std::string video = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if ((video == "offscreen" || video == "dummy") && !(asked && *asked)) {
      Log::Error("Cannot open a window: no display (set DISPLAY, or run with --headless)");
      return false;
    }
    Log::Debug("Video driver: " + video);
    window_ = SDL_CreateWindow(Settings::Current().GetString("window.title", "Wuxia Idle").c_str(),
                               SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, opt.width, opt.height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
      Log::Error(std::string("Cannot open a window: ") + SDL_GetError());
      return false;
    }
    SDL_SetWindowMinimumSize(window_, 180, 300);
    if (!driver.empty()) {
      renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
      if (!renderer_) Log::Warning("No renderer \"" + driver + "\" (" + SDL_GetError() + "); drawing in software");
    }
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer_) {
      Log::Error(std::string("Cannot draw in the window: ") + SDL_GetError());
      return false;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) Log::Debug(std::string("Renderer: ") + info.name);
    sdl_ = std::make_unique<SdlRenderer>(renderer_);
    sdl_->SetOverlay({[] { return ImmediateGui::visible(); }, [] { ImmediateGui::RedrawLastFrame(); }});
    rt_.UseRenderer(sdl_.get());
    UpdateScreenSize();
    ImmediateGui::AttachWindow(window_, renderer_);
    rt_.audio().UseBackend(SdlMixerBackend::Create());
    rt_.events().SetTapper([this](GameObject* g) { return TapThroughMouse(g); });
    tapperInstalled_ = true;
    return true;
  }

  void Close() {
    if (sdl_ && running_) {
      double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
      Log::Debug(fmt::format("Window frames: {} run, {} drawn, {:.1f} s ({} shown)", frames_, sdl_->framesRasterised(),
                             seconds, sdl_->framesPresented()));
    }
    if (tapperInstalled_) rt_.events().SetTapper(nullptr);
    tapperInstalled_ = false;
    ImmediateGui::DetachWindow();
    if (sdl_) rt_.UseRenderer(nullptr);
    sdl_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    // The video subsystem stays up until the process ends: quitting it unloads the display
    // libraries, whose leftovers then show up as leaks of an unknown module.
  }

  void Prepare(ScriptRunner& script) override {
    script.SetScreenshotter([this](const std::string& file) { return Screenshot(file); });
  }

  bool PumpEvents() override {
    if (!running_) {
      // The frame clock starts with the first frame, not before the boot scene loaded.
      running_ = true;
      started_ = last_ = next_ = std::chrono::steady_clock::now();
    }
    SDL_Event e;
    bool open = true;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) open = false;
      if (e.type == SDL_WINDOWEVENT) HandleWindowEvent(e.window);
      if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) sdl_->Invalidate(true);
      if (ImmediateGui::ProcessEvent(e)) continue;
      switch (e.type) {
        case SDL_KEYDOWN:
          if (!e.key.repeat) Input::KeyPressed(KeyOf(e.key.keysym.sym));
          break;
        case SDL_KEYUP:
          Input::KeyReleased(KeyOf(e.key.keysym.sym));
          break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
          Input::SubmitPointer({e.type == SDL_MOUSEBUTTONDOWN ? PointerAction::Down : PointerAction::Up,
                                ToScreen(e.button.x, e.button.y), ButtonOf(e.button.button)});
          break;
        case SDL_MOUSEMOTION:
          Input::SubmitPointer({PointerAction::Move, ToScreen(e.motion.x, e.motion.y), 0});
          break;
        case SDL_MOUSEWHEEL: {
          int mx = 0, my = 0;
          SDL_GetMouseState(&mx, &my);
          PointerInput in{PointerAction::Scroll, ToScreen(mx, my), 0};
          in.scroll = {static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)};
          Input::SubmitPointer(in);
          break;
        }
        default:
          break;
      }
    }
    UpdateScreenSize();
    return open;
  }

  float NextDelta() override {
    auto now = std::chrono::steady_clock::now();
    float dt = std::chrono::duration<float>(now - last_).count();
    last_ = now;
    // A stalled loop (the window dragged, a debugger) must not turn into one giant step.
    return std::clamp(dt, 0.0f, 1.0f / 3.0f);
  }

  void FrameDone() override {
    ++frames_;
    int fps = World::Current().targetFrameRate();
    if (fps <= 0) fps = 60;
    auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(1.0 / fps));
    next_ += period;
    auto now = std::chrono::steady_clock::now();
    // Far behind (a slow frame): start counting again from now instead of racing to catch up.
    if (next_ < now - period) next_ = now;
    std::this_thread::sleep_until(next_);
  }

 private:
  // What the window shows: the game's last frame with the immediate-mode GUI over it.
  bool Screenshot(const std::string& file) {
    if (!sdl_) return false;
    auto frame = sdl_->ReadFrameWithOverlay();
    if (!frame) {
      Log::Error("Screenshot: no frame drawn yet");
      return false;
    }
    if (!frame->SavePng(file)) {
      Log::Error("Screenshot: cannot write " + file);
      return false;
    }
    return true;
  }

  void HandleWindowEvent(const SDL_WindowEvent& w) {
    switch (w.event) {
      case SDL_WINDOWEVENT_FOCUS_GAINED: AppEvents::Raise(AppEvent::FocusGained); break;
      case SDL_WINDOWEVENT_FOCUS_LOST: AppEvents::Raise(AppEvent::FocusLost); break;
      // Only a window out of sight pauses the game: an idle game keeps running beside
      // other windows.
      case SDL_WINDOWEVENT_MINIMIZED:
      case SDL_WINDOWEVENT_HIDDEN: AppEvents::Raise(AppEvent::Pause); break;
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_MAXIMIZED:
      case SDL_WINDOWEVENT_SHOWN: AppEvents::Raise(AppEvent::Resume); break;
      // The window system lost what the window showed: show the frame again.
      case SDL_WINDOWEVENT_EXPOSED: sdl_->Invalidate(); break;
      default: break;
    }
  }

  void UpdateScreenSize() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    Screen::SetSize(w, h);
  }

  // Window coordinates (top-left origin) to screen pixels (lower-left origin).
  Vec2 ToScreen(int x, int y) const {
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    float sx = static_cast<float>(ow) / std::max(1, ww), sy = static_cast<float>(oh) / std::max(1, wh);
    return {(static_cast<float>(x) + 0.5f) * sx, static_cast<float>(oh) - (static_cast<float>(y) + 0.5f) * sy};
  }

  // `tap` in the window clicks like the player: a press and a release of the left button at
  // the object's centre, through the event queue.
  bool TapThroughMouse(GameObject* g) {
    if (!g || !g->activeInHierarchy()) return false;
    Canvas::ForceUpdateCanvases();
    Vec2 c;
    if (!EventSystem::ScreenCenterOf(g, c)) {
      // Not a UI element: the click goes straight to the object.
      EventSystem::DirectClick(g);
      return true;
    }
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    int x = static_cast<int>(std::floor(c.x * ww / std::max(1, ow)));
    int y = static_cast<int>(std::floor((static_cast<float>(oh) - c.y) * wh / std::max(1, oh)));
    if (x < 0 || y < 0 || x >= ww || y >= wh) {
      Log::Error("tap: " + g->Path() + " is outside the window");
      return false;
    }
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(window_);
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      e = {};
      e.type = type;
      e.button.windowID = SDL_GetWindowID(window_);
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.clicks = 1;
      e.button.x = x;
      e.button.y = y;
      SDL_PushEvent(&e);
    }
    return true;
  }

  Runtime& rt_;
  bool tapperInstalled_ = false;
  bool running_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlRenderer> sdl_;
  std::chrono::steady_clock::time_point started_, last_, next_;
  int64_t frames_ = 0;
};
}  // namespace

int RunWindow(Runtime& rt) {
  WindowDriver driver(rt);
  if (!driver.Open()) return 1;
  return RunGameLoop(rt, driver);
}

}  // namespace engine
