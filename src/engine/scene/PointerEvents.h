#pragma once
// Pointer events and the interfaces of their handlers, and the small interfaces automation
// uses to read texts and type into fields.
#include <string>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

struct PointerEventData {
  Vec2 position;       // screen pixels, origin lower left
  Vec2 delta;          // since the last event of this pointer
  Vec2 pressPosition;
  int button = 0;
  bool dragging = false;
  bool used = false;   // a used event goes no further
  GameObject* pointerPress = nullptr;
  GameObject* pointerEnter = nullptr;
  void Use() { used = true; }
};

struct IPointerDownHandler { virtual ~IPointerDownHandler() = default; virtual void OnPointerDown(PointerEventData&) = 0; };
struct IPointerUpHandler { virtual ~IPointerUpHandler() = default; virtual void OnPointerUp(PointerEventData&) = 0; };
struct IPointerClickHandler { virtual ~IPointerClickHandler() = default; virtual void OnPointerClick(PointerEventData&) = 0; };
struct IBeginDragHandler { virtual ~IBeginDragHandler() = default; virtual void OnBeginDrag(PointerEventData&) = 0; };
struct IDragHandler { virtual ~IDragHandler() = default; virtual void OnDrag(PointerEventData&) = 0; };
struct IEndDragHandler { virtual ~IEndDragHandler() = default; virtual void OnEndDrag(PointerEventData&) = 0; };
struct IPointerMoveHandler { virtual ~IPointerMoveHandler() = default; virtual void OnPointerMove(PointerEventData&) = 0; };
struct IPointerEnterHandler { virtual ~IPointerEnterHandler() = default; virtual void OnPointerEnter(PointerEventData&) = 0; };
struct IPointerExitHandler { virtual ~IPointerExitHandler() = default; virtual void OnPointerExit(PointerEventData&) = 0; };

// A component whose text the object-tree dump prints.
struct ITextView { virtual ~ITextView() = default; virtual std::string ViewText() const = 0; };
// A component that accepts typed text (the script command `type`).
struct ITextEntry { virtual ~ITextEntry() = default; virtual void EnterText(const std::string& text) = 0; };

}  // namespace engine
