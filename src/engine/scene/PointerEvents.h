#pragma once
// Pointer events and the interfaces of their handlers, and the small interfaces automation
// uses to read texts and type into fields.
#include <string>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

struct PointerEventData {
  int pointerId = 0;
  Vec2 position;       // screen pixels, origin lower left
  Vec2 delta;          // since the last event of this pointer
  Vec2 pressPosition;
  Vec2 scrollDelta;
  int button = 0;
  bool dragging = false;
  bool eligibleForClick = false;
  bool useDragThreshold = true;
  int clickCount = 0;
  double clickTime = 0;
  bool used = false;   // a used event goes no further
  GameObject* pointerPress = nullptr;     // the object that took the press
  GameObject* rawPointerPress = nullptr;  // the object under the press
  GameObject* pointerDrag = nullptr;      // the object being dragged
  GameObject* pointerEnter = nullptr;     // the object under the pointer
  GameObject* pointerCurrentRaycast = nullptr;
  void Use() { used = true; }
  bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
};

struct IPointerDownHandler { virtual ~IPointerDownHandler() = default; virtual void OnPointerDown(PointerEventData&) = 0; };
struct IPointerUpHandler { virtual ~IPointerUpHandler() = default; virtual void OnPointerUp(PointerEventData&) = 0; };
struct IPointerClickHandler { virtual ~IPointerClickHandler() = default; virtual void OnPointerClick(PointerEventData&) = 0; };
struct IInitializePotentialDragHandler { virtual ~IInitializePotentialDragHandler() = default; virtual void OnInitializePotentialDrag(PointerEventData&) = 0; };
struct IBeginDragHandler { virtual ~IBeginDragHandler() = default; virtual void OnBeginDrag(PointerEventData&) = 0; };
struct IDragHandler { virtual ~IDragHandler() = default; virtual void OnDrag(PointerEventData&) = 0; };
struct IEndDragHandler { virtual ~IEndDragHandler() = default; virtual void OnEndDrag(PointerEventData&) = 0; };
struct IDropHandler { virtual ~IDropHandler() = default; virtual void OnDrop(PointerEventData&) = 0; };
struct IScrollHandler { virtual ~IScrollHandler() = default; virtual void OnScroll(PointerEventData&) = 0; };
struct IPointerMoveHandler { virtual ~IPointerMoveHandler() = default; virtual void OnPointerMove(PointerEventData&) = 0; };
struct IPointerEnterHandler { virtual ~IPointerEnterHandler() = default; virtual void OnPointerEnter(PointerEventData&) = 0; };
struct IPointerExitHandler { virtual ~IPointerExitHandler() = default; virtual void OnPointerExit(PointerEventData&) = 0; };
// Selection: the object that takes keyboard text (an input field being edited).
struct ISelectHandler { virtual ~ISelectHandler() = default; virtual void OnSelect(PointerEventData*) = 0; };
struct IDeselectHandler { virtual ~IDeselectHandler() = default; virtual void OnDeselect(PointerEventData*) = 0; };

// A component whose text the object-tree dump prints.
struct ITextView { virtual ~ITextView() = default; virtual std::string ViewText() const = 0; };
// A component that accepts typed text (the script command `type`).
struct ITextEntry { virtual ~ITextEntry() = default; virtual void EnterText(const std::string& text) = 0; };

}  // namespace engine
