#pragma once
// The immediate-mode interface (Dear ImGui) drawn above the game: drawers registered here
// run once a frame and call the widget functions below (window, scroll view, label, button,
// toggle; a window is dragged by its title bar). In the window it draws with the SDL
// renderer over the game; headless the same calls run on a context without output, so tools
// behave alike.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/CurrentInstance.h"
#include "engine/core/Math.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine {

// The drawers and window state of one run (the Runtime's); the calls go to the current one.
// The GUI context itself is the process's.
class ImmediateGui : public CurrentInstance<ImmediateGui> {
 public:
  ImmediateGui();
  ~ImmediateGui();
  ImmediateGui(const ImmediateGui&) = delete;
  ImmediateGui& operator=(const ImmediateGui&) = delete;

  using Drawer = std::function<void()>;
  static int AddDrawer(Drawer drawer);
  static void RemoveDrawer(int id);
  static size_t drawerCount();

  // Window host side.
  static bool AttachWindow(SDL_Window* window, SDL_Renderer* renderer);
  static void DetachWindow();
  static bool attached();
  // Feeds an event to the GUI; true when the GUI takes it (the game should not see it).
  static bool ProcessEvent(const SDL_Event& event);
  // Runs the drawers for one frame (rect size in pixels); the window draws the result over
  // the game's frame when it shows it (RedrawLastFrame).
  static void RunFrame(float deltaTime, int width, int height);
  static int64_t framesRun();
  // Whether the last frame's GUI shows anything in the window.
  static bool visible();
  // Draws the last frame's GUI into the current render target (the window, or a screenshot
  // of it).
  static void RedrawLastFrame();

  // Widgets, for drawers. Rectangles are in pixels from the top left (x, y, width, height).
  // A window keeps its place and size; the caller's rectangle is applied when it first
  // appears and whenever the caller changes it; the current one is returned. A window moves
  // only by a drag area its content names (DragWindow).
  static Rect Window(int id, Rect rect, const std::string& title, const std::function<void()>& content);
  // A scroll view filling the rest of the window minus `reserveBottom` pixels; returns the
  // scroll position (x, y).
  static Vec2 ScrollView(Vec2 scroll, float reserveBottom, const std::function<void()>& content);
  static void Label(const std::string& text, Color color = Color::White());
  static bool Button(const std::string& label, const std::string& tooltip = "");
  static bool Toggle(bool value, const std::string& label, const std::string& tooltip = "");
  // The next widget goes on the same line as the previous one.
  static void SameLine();
  // What the last frame's widgets showed, in drawing order (headless runs and tests read
  // it): the kind ("label", "button", "toggle"), the text, the label colour and the
  // widget's rectangle in pixels from the top left.
  struct Item {
    std::string kind;
    std::string text;
    Color color;
    Rect rect;
  };
  static const std::vector<Item>& lastFrameItems();
  // Headless only (the window feeds its own mouse): the pointer the next frames see, in
  // pixels from the top left, and whether the left button is held.
  static void SetPointer(Vec2 position, bool down);

  // Inside a window: a press in `area` (relative to the window's top left, clipped to the
  // window) drags the window while the button is held.
  static void DragWindow(Rect area);

 private:
  struct State;
  static State& S();
  std::unique_ptr<State> state_;
};

}  // namespace engine
