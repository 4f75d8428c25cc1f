#pragma once
// Runs bindings and listeners for chosen kinds of pointer events on its object. Only the kinds
// it has entries for stop at it: a guide marker listening for releases on a row of a list
// does not keep the list from being dragged.
#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/PointerEvents.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/ValueEvent.h"
#include "engine/ui/UiFields.h"

namespace engine {

enum class EventTriggerType {
  PointerEnter = 0, PointerExit, PointerDown, PointerUp, PointerClick, Drag, Drop, Scroll, UpdateSelected,
  Select, Deselect, Move, InitializePotentialDrag, BeginDrag, EndDrag, Submit, Cancel
};

}  // namespace engine

UI_ENUM_FIELD(engine::EventTriggerType, "PointerEnter", "PointerExit", "PointerDown", "PointerUp", "PointerClick", "Drag",
              "Drop", "Scroll", "UpdateSelected", "Select", "Deselect", "Move", "InitializePotentialDrag", "BeginDrag",
              "EndDrag", "Submit", "Cancel")

namespace engine {

class EventTrigger : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler,
                     public IScrollHandler,
                     public IPointerMoveHandler,
                     public ISelectHandler,
                     public IDeselectHandler,
                     public ISelectiveHandler {
 public:
  struct Entry {
    EventTriggerType eventID = EventTriggerType::PointerClick;
    ValueEvent<PointerEventData&> callback;
  };
  std::vector<Entry> triggers;

  // Adds a listener to the entry of that kind (made when missing); the id removes it again.
  int AddListener(EventTriggerType type, std::function<void(PointerEventData&)> fn);
  void RemoveListener(EventTriggerType type, int id);
  Entry* Find(EventTriggerType type);

  void OnPointerEnter(PointerEventData& e) override { Run(EventTriggerType::PointerEnter, e); }
  void OnPointerExit(PointerEventData& e) override { Run(EventTriggerType::PointerExit, e); }
  void OnPointerDown(PointerEventData& e) override { Run(EventTriggerType::PointerDown, e); }
  void OnPointerUp(PointerEventData& e) override { Run(EventTriggerType::PointerUp, e); }
  void OnPointerClick(PointerEventData& e) override { Run(EventTriggerType::PointerClick, e); }
  void OnInitializePotentialDrag(PointerEventData& e) override { Run(EventTriggerType::InitializePotentialDrag, e); }
  void OnBeginDrag(PointerEventData& e) override { Run(EventTriggerType::BeginDrag, e); }
  void OnDrag(PointerEventData& e) override { Run(EventTriggerType::Drag, e); }
  void OnEndDrag(PointerEventData& e) override { Run(EventTriggerType::EndDrag, e); }
  void OnDrop(PointerEventData& e) override { Run(EventTriggerType::Drop, e); }
  void OnScroll(PointerEventData& e) override { Run(EventTriggerType::Scroll, e); }
  void OnPointerMove(PointerEventData& e) override { Run(EventTriggerType::Move, e); }
  void OnSelect(PointerEventData* e) override;
  void OnDeselect(PointerEventData* e) override;
  bool HandlesEvent(const std::type_info& handlerInterface) const override;

 private:
  void Run(EventTriggerType type, PointerEventData& e);
};

template <>
struct FieldCodec<EventTrigger::Entry> {
  // {"eventID": kind (name or number), "callback": [bindings]}
  static void Read(const Json& j, EventTrigger::Entry& out, ResolveContext& ctx);
};

}  // namespace engine
