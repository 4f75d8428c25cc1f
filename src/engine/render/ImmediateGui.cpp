/*
 * Runs registered drawing callbacks inside one Dear ImGui frame and remembers which widgets they
 * drew. RunFrame prepares input, opens the frame, calls the drawers and builds the draw data;
 * RedrawLastFrame later puts that data on the attached renderer. The widget calls work only
 * between the frame's start and its end, which in practice means inside a drawer. With a window
 * the SDL backends supply size and input; without one they come from RunFrame's arguments and
 * SetPointer.
 */
#include "engine/render/ImmediateGui.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/render/Fonts.h"
#include "engine/scene/World.h"

namespace engine {
struct ImmediateGui::State {
  int nextId = 1;
  // An empty function marks a drawer that was removed but not yet erased.
  std::vector<std::pair<int, ImmediateGui::Drawer>> drawers;
  bool attached = false;
  SDL_Renderer* renderer = nullptr;
  int64_t frames = 0;
  std::map<int, Rect> windowRects;  // what Window() last returned, by id
  std::map<unsigned, Vec2> scrolls;  // what ScrollView() last returned, by GUI id
  std::map<unsigned, bool> dragging;  // drag areas held down, by GUI id
  // One list is filled during the frame; the other holds the last finished frame for
  // lastFrameItems.
  std::vector<ImmediateGui::Item> items, lastItems;
  Vec2 pointer{-1, -1};
  bool pointerDown = false;
};

ImmediateGui::ImmediateGui() : state_(std::make_unique<State>()) {}
ImmediateGui::~ImmediateGui() = default;
ImmediateGui::State& ImmediateGui::S() { return *Current().state_; }

namespace {

void EnsureContext() {
  // AttachWindow and RunFrame both come through here, and whichever is first creates the context.
  if (ImGui::GetCurrentContext()) return;
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // nothing is written beside the game
  io.ConfigWindowsMoveFromTitleBarOnly = true;
  ImGui::StyleColorsDark();
}

ImVec4 ToIm(Color c) { return {c.r, c.g, c.b, c.a}; }

// Notes the widget just drawn, with its rectangle.
void Note(std::vector<ImmediateGui::Item>& items, const char* kind, const std::string& text, Color color) {
  // ImGui reports the rectangle of the latest item, so Note has to follow its widget directly.
  // Corners (10, 20) and (110, 40) become a 100 by 20 rectangle at (10, 20).
  ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
  items.push_back({kind, text, color, Rect{a.x, a.y, b.x - a.x, b.y - a.y}});
}
}  // namespace

int ImmediateGui::AddDrawer(Drawer drawer) {
  // Ids count up from 1 and are not reused, so an old id cannot remove a newer drawer.
  int id = S().nextId++;
  S().drawers.emplace_back(id, std::move(drawer));
  return id;
}

void ImmediateGui::RemoveDrawer(int id) {
  // The entry is emptied rather than erased because a drawer may call this while RunFrame is
  // walking the list by index. RunFrame erases it afterwards; an unknown id changes nothing.
  for (auto& [i, d] : S().drawers)
    if (i == id) d = nullptr;
}

size_t ImmediateGui::drawerCount() {
  size_t n = 0;
  for (auto& [i, d] : S().drawers)
    if (d) ++n;
  return n;
}

bool ImmediateGui::AttachWindow(SDL_Window* window, SDL_Renderer* renderer) {
  EnsureContext();
  ImGuiIO& io = ImGui::GetIO();
  // The console shows Chinese labels: the game's CJK font, common simplified range.
  const FontLocation& font = FontLibrary::Instance().location();
  // The font is added only to an empty atlas, so a context that already has a font keeps it.
  if (!font.file.empty() && io.Fonts->Fonts.empty()) {
    ImFontConfig cfg;
    cfg.FontNo = static_cast<int>(font.index);
    // One horizontal sample per pixel keeps the atlas small for a range of thousands of glyphs.
    cfg.OversampleH = 1;
    if (!io.Fonts->AddFontFromFileTTF(font.file.c_str(), 18.0f, &cfg, io.Fonts->GetGlyphRangesChineseSimplifiedCommon()))
      Log::Warning("The GUI could not load the CJK font; it uses its own");
  }
  if (!ImGui_ImplSDL2_InitForSDLRenderer(window) || !ImGui_ImplSDLRenderer_Init(renderer)) {
    Log::Error("The immediate-mode GUI could not start on this renderer");
    return false;
  }
  S().attached = true;
  S().renderer = renderer;
  return true;
}

void ImmediateGui::DetachWindow() {
  if (!S().attached) return;
  // The backends keep their data in the ImGui context, so both shut down before it is destroyed. A
  // later RunFrame creates a new context if it needs one.
  ImGui_ImplSDLRenderer_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  S().attached = false;
  S().renderer = nullptr;
  ImGui::DestroyContext();
}

bool ImmediateGui::attached() { return S().attached; }

bool ImmediateGui::ProcessEvent(const SDL_Event& e) {
  if (!S().attached) return false;
  // ImGui sees every event while attached. The result only tells the caller whether the GUI claims
  // it, and the capture flags it rests on are those worked out at the latest NewFrame.
  ImGui_ImplSDL2_ProcessEvent(&e);
  ImGuiIO& io = ImGui::GetIO();
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
      return io.WantCaptureMouse;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
      return io.WantCaptureKeyboard;
    default:
      return false;
  }
}

int64_t ImmediateGui::framesRun() { return S().frames; }

void ImmediateGui::RunFrame(float dt, int width, int height) {
  State& s = S();
  // Headless, a frame costs nothing until some tool draws.
  if (!s.attached && drawerCount() == 0) {
    // Otherwise the items of the last drawn frame would still be reported after its drawers were
    // gone.
    s.lastItems.clear();
    return;
  }
  EnsureContext();
  ImGuiIO& io = ImGui::GetIO();
  if (s.attached) {
    ImGui_ImplSDLRenderer_NewFrame();
    ImGui_ImplSDL2_NewFrame();
  } else {
    io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    io.MousePos = ImVec2(s.pointer.x, s.pointer.y);
    io.MouseDown[0] = s.pointerDown;
    if (!io.Fonts->IsBuilt()) {
      unsigned char* px;
      int w, h;
      // Called for its side effect: it builds the font atlas, which NewFrame requires and which no
      // renderer backend does here. The returned pixels are not used.
      io.Fonts->GetTexDataAsAlpha8(&px, &w, &h);
    }
  }
  // ImGui needs a positive time step, so zero or a negative value becomes a sixtieth of a second.
  io.DeltaTime = dt > 0 ? dt : 1.0f / 60.0f;
  ImGui::NewFrame();
  s.items.clear();
  // The count is fixed before the loop, so a drawer added during this frame first runs in the
  // next.
  size_t n = s.drawers.size();
  for (size_t i = 0; i < n; ++i) {
    // Called through a copy, because a drawer may add another and reallocate the list, or remove
    // itself while it is still running.
    auto d = s.drawers[i].second;
    if (d) Guard("OnGUI", nullptr, d);
  }
  std::erase_if(s.drawers, [](auto& p) { return !p.second; });
  ImGui::Render();
  // Done after all drawers, so readers get a complete list. The older list lands in items and is
  // cleared when the next frame starts.
  std::swap(s.items, s.lastItems);
  ++s.frames;
}

bool ImmediateGui::visible() {
  if (!S().attached || !ImGui::GetCurrentContext()) return false;
  ImDrawData* d = ImGui::GetDrawData();
  return d && d->Valid && d->TotalVtxCount > 0;
}

void ImmediateGui::RedrawLastFrame() {
  if (!S().attached) return;
  ImDrawData* d = ImGui::GetDrawData();
  // Draw data stays valid from Render until the next NewFrame, so the same picture can be drawn
  // repeatedly in between.
  if (!d || !d->Valid) return;
  SDL_RenderSetClipRect(S().renderer, nullptr);
  ImGui_ImplSDLRenderer_RenderDrawData(d);
}

Rect ImmediateGui::Window(int id, Rect rect, const std::string& title, const std::function<void()>& content) {
  auto it = S().windowRects.find(id);
  // The caller's rectangle is forced only when the id is new or the value differs from what was
  // last returned. Passing the returned value back therefore leaves a dragged or resized window
  // alone, while passing a new x moves it.
  ImGuiCond cond = (it == S().windowRects.end() || !(it->second == rect)) ? ImGuiCond_Always : ImGuiCond_Once;
  ImGui::SetNextWindowPos(ImVec2(rect.x, rect.y), cond);
  ImGui::SetNextWindowSize(ImVec2(rect.width, rect.height), cond);
  // ImGui takes the window's identity from the part starting at ###, so "Log###gui7" keeps its
  // state when the title changes.
  std::string label = title + "###gui" + std::to_string(id);
  // A throwing content callback must still close the window it opened.
  if (ImGui::Begin(label.c_str(), nullptr, ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoMove)) Guard("GUI window", nullptr, content);
  // Read after the content ran, so a move by DragWindow is included, and before End, while this is
  // still the current window.
  ImVec2 p = ImGui::GetWindowPos(), sz = ImGui::GetWindowSize();
  // ImGui requires End even when Begin returned false.
  ImGui::End();
  Rect now{p.x, p.y, sz.x, sz.y};
  S().windowRects[id] = now;
  return now;
}

Vec2 ImmediateGui::ScrollView(Vec2 scroll, float reserveBottom, const std::function<void()>& content) {
  ImVec2 avail = ImGui::GetContentRegionAvail();
  // The key depends on the enclosing window, so views in different windows keep separate
  // positions.
  ImGuiID key = ImGui::GetID("scroll");
  // Width 0 takes the remaining width. With 400 pixels of height left and 30 reserved, the view is
  // 370 tall.
  ImGui::BeginChild(key, ImVec2(0, avail.y - reserveBottom), false, ImGuiWindowFlags_HorizontalScrollbar);
  // Only a changed position is applied, so the wheel and the scroll bar keep working.
  auto it = S().scrolls.find(key);
  if (it == S().scrolls.end() || !(it->second == scroll)) {
    ImGui::SetScrollX(scroll.x);
    ImGui::SetScrollY(scroll.y);
  }
  Guard("GUI scroll view", nullptr, content);
  // ImGui applies a newly set scroll when the child next begins, so this can still be the old
  // position in the frame of the change.
  Vec2 now{ImGui::GetScrollX(), ImGui::GetScrollY()};
  ImGui::EndChild();
  S().scrolls[key] = now;
  return now;
}

void ImmediateGui::Label(const std::string& text, Color color) {
  ImGui::PushStyleColor(ImGuiCol_Text, ToIm(color));
  // Unformatted output with an explicit end keeps percent signs in the text literal.
  ImGui::TextUnformatted(text.c_str(), text.c_str() + text.size());
  ImGui::PopStyleColor();
  Note(S().items, "label", text, color);
}

bool ImmediateGui::Button(const std::string& label, const std::string& tooltip) {
  bool pressed = ImGui::Button(label.c_str());
  Note(S().items, "button", label, Color::White());
  // The hover test refers to the button just drawn. The "%s" keeps a tooltip from being read as a
  // format string.
  if (!tooltip.empty() && ImGui::IsItemHovered()) ImGui::SetTooltip("%s", tooltip.c_str());
  return pressed;
}

bool ImmediateGui::Toggle(bool value, const std::string& label, const std::string& tooltip) {
  // A click flips only the local copy, so the caller must store the returned value and pass it in
  // again next frame.
  ImGui::Checkbox(label.c_str(), &value);
  Note(S().items, "toggle", label, Color::White());
  if (!tooltip.empty() && ImGui::IsItemHovered()) ImGui::SetTooltip("%s", tooltip.c_str());
  return value;
}

void ImmediateGui::SameLine() { ImGui::SameLine(); }

const std::vector<ImmediateGui::Item>& ImmediateGui::lastFrameItems() { return S().lastItems; }

void ImmediateGui::SetPointer(Vec2 position, bool down) {
  // Takes effect at the next RunFrame without a window; when attached, the SDL backend supplies
  // the mouse instead.
  S().pointer = position;
  S().pointerDown = down;
}

void ImmediateGui::DragWindow(Rect area) {
  ImVec2 pos = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
  ImVec2 a(pos.x + area.x, pos.y + area.y);
  // The area is relative to the window and cut off at its edges. In a 300 by 200 window at (100,
  // 50), an area {0, 0, 10000, 20} covers (100, 50) to (400, 70).
  ImVec2 b(std::min(a.x + area.width, pos.x + size.x), std::min(a.y + area.height, pos.y + size.y));
  // Kept across frames, so a drag that began inside the area continues when the pointer leaves it,
  // until the button is released.
  bool& held = S().dragging[ImGui::GetID("##dragWindow")];
  if (ImGui::IsMouseClicked(ImGuiMouseButton_Left) && ImGui::IsWindowHovered(ImGuiHoveredFlags_RootAndChildWindows) &&
      ImGui::IsMouseHoveringRect(a, b, false))
    held = true;
  if (!ImGui::IsMouseDown(ImGuiMouseButton_Left)) held = false;
  ImVec2 d = ImGui::GetIO().MouseDelta;
  // The window follows the mouse movement of this frame. Window() switches off ImGui's own moving,
  // so the two do not add up.
  if (held && (d.x != 0 || d.y != 0)) ImGui::SetWindowPos(ImVec2(pos.x + d.x, pos.y + d.y));
}

}  // namespace engine
