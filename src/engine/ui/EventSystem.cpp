/*
 * Turns pointer positions, scrolling and typed text into handler calls on scene objects. Each
 * pointer id has its own state: weak references to the pressed, dragged, entered and hovered
 * objects, and the event data given to handlers. A press, move or release first updates the
 * canvases, raycasts, and refreshes the event data from the weak references, then calls the
 * handlers. PointerDown opens a press, PointerMove may turn it into a drag, and PointerUp closes
 * it, returning early when there was no press. The pointers share one selection, which also
 * decides where typed text goes.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {
namespace {
// Two presses of one pointer this close together count as a double click.
constexpr double kDoubleClickTime = 0.3;

double Now() { return World::Exists() ? World::Current().unscaledTime() : 0; }

// Destroyed earlier in the frame, itself or above: still found until the frame ends, but done
// with input, so a prompt that goes at once cannot be confirmed twice in one frame.
bool Departing(const GameObject* g) {
  for (; g; g = g->parent())
    if (g->IsDestroyPending()) return true;
  return false;
}

// The nearest object at or above both, found by testing each ancestor of `a` against the whole
// chain of `b`. Null when either is null or they share no ancestor.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
  for (GameObject* x = a; x; x = x->parent())
    for (GameObject* y = b; y; y = y->parent())
      if (x == y) return x;
  return nullptr;
}
}  // namespace

// Updates the canvases in every draw phase, also when no input arrives. The destructor uses world_
// again to remove the system, so the world must outlive this object.
EventSystem::EventSystem(World& world) : world_(world) {
  drawSystem_ = world_.AddSystem(FramePhase::Draw, [] { Canvas::ForceUpdateCanvases(); });
}

EventSystem::~EventSystem() { world_.RemoveSystem(drawSystem_); }

bool EventSystem::AutomationTap(GameObject* obj) { return tapper_ ? tapper_(obj) : TapObject(obj); }

void EventSystem::RaycastAll(Vec2 position, std::vector<RaycastResult>& out) const {
  out.clear();
  std::vector<UiDrawItem> items;
  CollectUiDrawList(items);
  // The list is back to front, so walking it from the end puts the topmost hit first, which
  // RaycastTop relies on. `depth` is the index in the draw list: larger is nearer the front.
  for (int i = static_cast<int>(items.size()) - 1; i >= 0; --i) {
    const UiDrawItem& it = items[i];
    Graphic* g = it.graphic;
    if (!g->raycastTarget || !it.blocksRaycasts) continue;
    if (it.clipped && !it.clipRect.Contains(position)) continue;
    if (!RectTransformUtility::RectangleContainsScreenPoint(g->rectTransform(), position, it.camera)) continue;
    // Asked only after the rectangle test has passed, so a graphic's own Raycast can narrow its
    // rectangle but never reach beyond it.
    if (!g->Raycast(position, it.camera)) continue;
    RaycastResult r;
    r.gameObject = g->gameObject();
    r.graphic = g;
    r.canvas = it.canvas;
    r.camera = it.camera;
    r.screenPosition = position;
    r.depth = i;
    out.push_back(r);
  }
}

GameObject* EventSystem::RaycastTop(Vec2 position) const {
  std::vector<RaycastResult> hits;
  RaycastAll(position, hits);
  return hits.empty() ? nullptr : hits.front().gameObject;
}

EventSystem::Pointer& EventSystem::PointerOf(int id) {
  auto [it, fresh] = pointers_.try_emplace(id);
  if (fresh) it->second.data.pointerId = id;
  return it->second;
}

// Raw object pointers of the event data from the weak handles (objects may have died since).
void EventSystem::Sync(Pointer& p, GameObject* current) {
  p.data.pointerPress = p.press.get();
  p.data.rawPointerPress = p.rawPress.get();
  p.data.pointerDrag = p.drag.get();
  p.data.pointerEnter = p.enter.get();
  p.data.pointerCurrentRaycast = current;
}

// The reverse of Sync: saves the event data's raw pointers as weak references, so the next event
// can tell whether an object has died. The current raycast is not kept, as each event finds its
// own.
void EventSystem::Store(Pointer& p) {
  p.press = p.data.pointerPress;
  p.rawPress = p.data.rawPointerPress;
  p.drag = p.data.pointerDrag;
  p.enter = p.data.pointerEnter;
}

// Exits run from the old object upwards and enters from the new one upwards, both stopping below
// their common ancestor. Moving from button A to its sibling B in a panel sends an exit to A and
// an enter to B, and nothing to the panel.
void EventSystem::HandleExitAndEnter(Pointer& p, GameObject* newEnter) {
  PointerEventData& e = p.data;
  GameObject* oldEnter = p.enter.get();
  // With one end missing there is no common ancestor to stop at, so every live hovered object gets
  // its exit. This also covers an old object that has died: its surviving ancestors are still in
  // the list.
  if (!newEnter || !oldEnter) {
    std::vector<Ref<GameObject>> hovered;
    // The list is emptied before any handler runs, so a handler that causes another enter or exit
    // cannot disturb this loop.
    hovered.swap(p.hovered);
    for (auto& h : hovered)
      if (GameObject* g = h.get()) ExecuteEvents::Execute<IPointerExitHandler>(g, e, &IPointerExitHandler::OnPointerExit);
    if (!newEnter) {
      p.enter.reset();
      e.pointerEnter = nullptr;
      return;
    }
    oldEnter = nullptr;
  }
  if (oldEnter == newEnter) return;
  GameObject* root = CommonRoot(oldEnter, newEnter);
  for (GameObject* g = oldEnter; g && g != root; g = g->parent()) {
    ExecuteEvents::Execute<IPointerExitHandler>(g, e, &IPointerExitHandler::OnPointerExit);
    // Drops references to dead objects along with `g`.
    p.hovered.erase(std::remove_if(p.hovered.begin(), p.hovered.end(), [g](auto& r) { return !r || r.get() == g; }),
                    p.hovered.end());
  }
  p.enter = newEnter;
  e.pointerEnter = newEnter;
  for (GameObject* g = newEnter; g && g != root; g = g->parent()) {
    ExecuteEvents::Execute<IPointerEnterHandler>(g, e, &IPointerEnterHandler::OnPointerEnter);
    p.hovered.emplace_back(g);
  }
}

void EventSystem::PointerDown(Vec2 position, int pointerId) {
  Canvas::ForceUpdateCanvases();
  Pointer& p = PointerOf(pointerId);
  PointerEventData& e = p.data;
  GameObject* current = RaycastTop(position);
  Sync(p, current);
  // A new press may land far from where this pointer was last seen; a zero delta keeps that jump
  // from looking like movement.
  e.delta = p.pressed ? position - e.position : Vec2{};
  e.position = position;
  e.pressPosition = position;
  e.eligibleForClick = true;
  e.dragging = false;
  // Set again for every press, so a handler that clears it affects that one press only.
  e.useDragThreshold = true;
  p.pressed = true;

  // Pressing elsewhere ends the selection (an input field stops being edited).
  if (GameObject* sel = selected_.get(); sel && ExecuteEvents::GetEventHandler<ISelectHandler>(current) != sel)
    SetSelectedGameObject(nullptr, &e);

  HandleExitAndEnter(p, current);
  GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(current, e, &IPointerDownHandler::OnPointerDown);
  // When nothing takes the down event, the press belongs to the object that would take the click,
  // so an object with only a click handler can still be clicked.
  if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
  double now = Now();
  if (pressed && pressed == p.press.get() && now - p.lastClickTime < kDoubleClickTime) ++e.clickCount;
  else e.clickCount = 1;
  p.lastClickTime = now;
  e.clickTime = now;
  e.pointerPress = pressed;
  e.rawPointerPress = current;
  e.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(current);
  // Must come before the drag lookup below, which reads the weak reference saved here.
  Store(p);
  if (GameObject* d = p.drag.get())
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(d, e, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

// Starts or continues a drag; needs a held press, an object that takes drags, and movement in this
// event.
void EventSystem::ProcessDrag(Pointer& p) {
  PointerEventData& e = p.data;
  GameObject* drag = p.drag.get();
  if (!p.pressed || !drag || !e.IsPointerMoving()) return;
  if (!e.dragging) {
    // Measured from the press, so small moves add up. The lengths are compared squared: with a
    // threshold of 10, an offset of (6, 8) gives 100 >= 100 and begins the drag.
    Vec2 d = e.pressPosition - e.position;
    float t = static_cast<float>(pixelDragThreshold);
    if (!e.useDragThreshold || d.x * d.x + d.y * d.y >= t * t) {
      ExecuteEvents::Execute<IBeginDragHandler>(drag, e, &IBeginDragHandler::OnBeginDrag);
      e.dragging = true;
    }
  }
  if (!e.dragging) return;
  // A drag is never a click, also on an object that takes both.
  e.eligibleForClick = false;
  // When another object takes the drag, such as a list around a pressed button, the pressed one
  // gets its up event now and is forgotten, so the release does not send it a second one. An
  // object that takes both stays pressed until the release.
  if (GameObject* pressed = p.press.get(); pressed != drag) {
    if (pressed) ExecuteEvents::Execute<IPointerUpHandler>(pressed, e, &IPointerUpHandler::OnPointerUp);
    p.press.reset();
    p.rawPress.reset();
    e.pointerPress = nullptr;
    e.rawPointerPress = nullptr;
  }
  // Read again, because the handlers called above may have ended the object's life or the drag.
  if ((drag = p.drag.get())) ExecuteEvents::Execute<IDragHandler>(drag, e, &IDragHandler::OnDrag);
}

// Serves hovering as well as dragging: without a press ProcessDrag returns at once, and only the
// enter, exit and move events are sent.
void EventSystem::PointerMove(Vec2 position, int pointerId) {
  Canvas::ForceUpdateCanvases();
  Pointer& p = PointerOf(pointerId);
  PointerEventData& e = p.data;
  GameObject* current = RaycastTop(position);
  Sync(p, current);
  e.delta = position - e.position;
  e.position = position;
  HandleExitAndEnter(p, current);
  if (e.IsPointerMoving())
    ExecuteEvents::ExecuteHierarchy<IPointerMoveHandler>(current, e, &IPointerMoveHandler::OnPointerMove);
  ProcessDrag(p);
}

void EventSystem::PointerUp(Vec2 position, int pointerId) {
  Canvas::ForceUpdateCanvases();
  Pointer& p = PointerOf(pointerId);
  PointerEventData& e = p.data;
  if (!p.pressed) return;
  GameObject* current = RaycastTop(position);
  Sync(p, current);
  e.delta = position - e.position;
  e.position = position;
  // A release away from the last position counts as one last move. It can still begin a drag,
  // which then rules out the click.
  if (e.IsPointerMoving()) {
    HandleExitAndEnter(p, current);
    ProcessDrag(p);
  }
  // Cleared only now, since ProcessDrag above does nothing for a pointer that is not pressed.
  p.pressed = false;
  GameObject* pressed = p.press.get();
  if (pressed) ExecuteEvents::Execute<IPointerUpHandler>(pressed, e, &IPointerUpHandler::OnPointerUp);
  GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
  // The press is read again because the up handler may have changed it. A click needs the object
  // found from the release point to be the pressed one: press a button and release on its label,
  // and the search from the label leads back to the button; release on another button and nothing
  // is clicked.
  if ((pressed = p.press.get()) && pressed == clickHandler && e.eligibleForClick && !Departing(pressed))
    ExecuteEvents::Execute<IPointerClickHandler>(pressed, e, &IPointerClickHandler::OnPointerClick);
  // The object under the pointer hears of the drop before the dragged one hears of the end, and
  // pointerDrag stays set for both.
  if (p.drag && e.dragging) ExecuteEvents::ExecuteHierarchy<IDropHandler>(current, e, &IDropHandler::OnDrop);
  e.eligibleForClick = false;
  p.press.reset();
  p.rawPress.reset();
  e.pointerPress = nullptr;
  e.rawPointerPress = nullptr;
  if (GameObject* d = p.drag.get(); d && e.dragging) ExecuteEvents::Execute<IEndDragHandler>(d, e, &IEndDragHandler::OnEndDrag);
  e.dragging = false;
  p.drag.reset();
  e.pointerDrag = nullptr;
  // A finger that lifts leaves what it touched.
  HandleExitAndEnter(p, nullptr);
}

// Borrows the state of pointer 0. Its position is updated too, so that pointer's next move
// measures its delta from here, while the scroll delta is cleared so later events do not carry it.
void EventSystem::Scroll(Vec2 position, Vec2 delta) {
  Canvas::ForceUpdateCanvases();
  Pointer& p = PointerOf(0);
  GameObject* current = RaycastTop(position);
  Sync(p, current);
  p.data.position = position;
  p.data.scrollDelta = delta;
  ExecuteEvents::ExecuteHierarchy<IScrollHandler>(current, p.data, &IScrollHandler::OnScroll);
  p.data.scrollDelta = {};
}

// Both halves use the same position, so the release has a zero delta and the press is not taken
// for a drag.
void EventSystem::Tap(Vec2 position, int pointerId) {
  PointerDown(position, pointerId);
  PointerUp(position, pointerId);
}

bool EventSystem::ScreenCenterOf(const GameObject* obj, Vec2& screen) {
  if (!obj || !obj->rectTransform()) return false;
  Canvas* c = Canvas::Above(obj);
  if (!c) return false;
  const RectTransform* rt = obj->rectTransform();
  // Takes the centre of the rectangle rather than the transform's origin, which need not lie in
  // the middle.
  Vec3 world = rt->TransformPoint(Vec3(rt->rect().center()));
  screen = c->WorldToScreen(world);
  return true;
}

// Calls every active click handler on the nearest object that has one, climbing only while none is
// found. There is no raycast, so whatever covers the object does not matter.
bool EventSystem::DirectClick(GameObject* obj) {
  if (Departing(obj)) return false;
  for (GameObject* g = obj; g; g = g->parent()) {
    bool handled = false;
    PointerEventData e;
    e.pointerPress = g;
    for (auto& c : g->components())
      if (auto* h = dynamic_cast<IPointerClickHandler*>(c.get()); h && c->isActiveAndEnabled()) {
        Component* comp = c.get();
        Guard("OnPointerClick", comp, [&] { h->OnPointerClick(e); });
        handled = true;
      }
    if (handled) return true;
  }
  return false;
}

// False means only that the object is null or inactive. True says the tap was dealt with, not that
// any handler took it.
bool EventSystem::TapObject(GameObject* obj) {
  if (!obj || !obj->activeInHierarchy()) return false;
  if (Departing(obj)) {
    // It was there when the frame began: the tap is dropped, not refused.
    Log::Debug(fmt::format("tap {}: the object is being destroyed; the tap is dropped", obj->Path()));
    return true;
  }
  Canvas::ForceUpdateCanvases();
  Vec2 at;
  if (!ScreenCenterOf(obj, at)) {
    // Not a UI element: the click goes straight to the object.
    DirectClick(obj);
    return true;
  }
  // This raycast serves only the log message: the tap goes ahead at the object's centre even when
  // something else lies on top, and then that gets it, as with a real finger.
  GameObject* hit = RaycastTop(at);
  bool inside = false;
  for (GameObject* g = hit; g; g = g->parent())
    if (g == obj) inside = true;
  if (!inside)
    Log::Debug(fmt::format("tap {}: the pointer at ({}, {}) lands on {}", obj->Path(), at.x, at.y,
                           hit ? hit->Path() : std::string("nothing")));
  Tap(at, kTapPointer);
  return true;
}

void EventSystem::SetSelectedGameObject(GameObject* obj, PointerEventData* data) {
  GameObject* old = selected_.get();
  if (old == obj) return;
  // Cleared before the handlers run, so an OnDeselect that clears the selection again returns at
  // once instead of being called twice. In the same way the new object is stored before its
  // OnSelect.
  selected_.reset();
  if (old)
    for (auto& c : old->components())
      if (auto* h = dynamic_cast<IDeselectHandler*>(c.get()); h && c->isActiveAndEnabled()) {
        Component* comp = c.get();
        Guard("OnDeselect", comp, [&] { h->OnDeselect(data); });
      }
  if (!obj) return;
  selected_ = obj;
  for (auto& c : obj->components())
    if (auto* h = dynamic_cast<ISelectHandler*>(c.get()); h && c->isActiveAndEnabled()) {
      Component* comp = c.get();
      Guard("OnSelect", comp, [&] { h->OnSelect(data); });
    }
}

// Looks the pointer up with find, as PointerOf would create state for an id that was never used.
bool EventSystem::IsPointerPressed(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it != pointers_.end() && it->second.pressed;
}

GameObject* EventSystem::PointerEnterOf(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : it->second.enter.get();
}

// Text reaches only a focused input field on the selected object; otherwise it is dropped.
void EventSystem::TypeText(const std::string& utf8) {
  if (GameObject* g = selected_.get())
    if (auto* f = g->GetComponent<InputField>(); f && f->isFocused()) f->AppendText(utf8);
}

void EventSystem::Backspace() {
  if (GameObject* g = selected_.get())
    if (auto* f = g->GetComponent<InputField>(); f && f->isFocused()) f->Backspace();
}

// Ends editing by clearing the selection, which sends OnDeselect to the active handlers on the
// field's object.
void EventSystem::Submit() {
  if (GameObject* g = selected_.get())
    if (auto* f = g->GetComponent<InputField>(); f && f->isFocused()) SetSelectedGameObject(nullptr);
}

}  // namespace engine
