#pragma once
// Pointer input for the UI. A press, move or release (screen pixels, origin lower left) is
// raycast against the graphics of every canvas; the topmost raycast target is hit, and the
// event goes to the nearest object at or above it that handles that kind of event (all its
// handlers, in component order, until one marks the event used). A click needs the press and
// the release on the same handler; a move of pixelDragThreshold or more with the pointer held
// turns the press into a drag (the pressed object gets its release then, and no click).
// Automation taps go the same way: a press and a release at the centre of the object.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/CurrentInstance.h"
#include "engine/core/Math.h"
#include "engine/scene/Object.h"
#include "engine/scene/PointerEvents.h"

namespace engine {

class Camera;
class Canvas;
class GameObject;
class Graphic;
class World;

struct RaycastResult {
  GameObject* gameObject = nullptr;
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;
  Camera* camera = nullptr;
  Vec2 screenPosition;
  int depth = 0;  // index in the draw list (higher is nearer the top)
};

class EventSystem : public CurrentInstance<EventSystem> {
 public:
  // Brings the canvases of `world` up to date in its draw phase.
  explicit EventSystem(World& world);
  ~EventSystem();
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  static constexpr int kTapPointer = -1;
  int pixelDragThreshold = 10;

  // Processed at once; the layout is brought up to date first.
  void PointerDown(Vec2 position, int pointerId = 0);
  void PointerMove(Vec2 position, int pointerId = 0);
  void PointerUp(Vec2 position, int pointerId = 0);
  void Scroll(Vec2 position, Vec2 delta);
  void Tap(Vec2 position, int pointerId = kTapPointer);
  // A press and release at the centre of the object's rectangle; objects outside the UI get
  // a click sent straight to them. False when the object is not active.
  bool TapObject(GameObject* obj);
  // The tap of the automation (scripts, the test harness): TapObject, unless a host taps its
  // own way (the window clicks with the mouse); an empty tapper gives TapObject back.
  using Tapper = std::function<bool(GameObject*)>;
  void SetTapper(Tapper tapper) { tapper_ = std::move(tapper); }
  bool AutomationTap(GameObject* obj);
  // The centre of the object's rectangle on the screen; false for objects outside canvases.
  static bool ScreenCenterOf(const GameObject* obj, Vec2& screen);
  // A click straight to the object (no pointer, no raycast): the click handlers of the
  // object, or else of the nearest object above it that has any. False when none has one.
  static bool DirectClick(GameObject* obj);

  // Keyboard text for the selected input field.
  void TypeText(const std::string& utf8);
  void Backspace();
  void Submit();

  // Raycast targets under the point, topmost first.
  void RaycastAll(Vec2 position, std::vector<RaycastResult>& out) const;
  GameObject* RaycastTop(Vec2 position) const;

  GameObject* currentSelectedGameObject() const { return selected_.get(); }
  void SetSelectedGameObject(GameObject* obj, PointerEventData* data = nullptr);
  bool IsPointerPressed(int pointerId = 0) const;
  // The object under the pointer since its last event.
  GameObject* PointerEnterOf(int pointerId = 0) const;

 private:
  struct Pointer {
    PointerEventData data;
    bool pressed = false;
    Ref<GameObject> press, rawPress, drag, enter;
    std::vector<Ref<GameObject>> hovered;
    double lastClickTime = -1;
  };
  Pointer& PointerOf(int id);
  void Sync(Pointer& p, GameObject* current);
  void Store(Pointer& p);
  void HandleExitAndEnter(Pointer& p, GameObject* newEnter);
  void ProcessDrag(Pointer& p);

  World& world_;
  std::map<int, Pointer> pointers_;
  Ref<GameObject> selected_;
  int drawSystem_ = 0;
  Tapper tapper_;
};

}  // namespace engine
