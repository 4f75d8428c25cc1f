/*
 * Routes the events that reach the component to the callbacks stored for that kind of event.
 * HandlesEvent decides beforehand whether a kind stops at this object; the handler methods then
 * pass the event to Run, which invokes the matching entries. Entries come from AddListener or from
 * JSON through the codec, and both sorts sit in the same triggers list.
 */
#include "engine/ui/EventTrigger.h"

#include <nlohmann/json.hpp>

namespace engine {

// Returns the first entry of the kind, or null. The pointer goes into the vector, so adding or
// removing entries can invalidate it.
EventTrigger::Entry* EventTrigger::Find(EventTriggerType type) {
  for (auto& e : triggers)
    if (e.eventID == type) return &e;
  return nullptr;
}

int EventTrigger::AddListener(EventTriggerType type, std::function<void(PointerEventData&)> fn) {
  Entry* e = Find(type);
  if (!e) {
    triggers.emplace_back();
    e = &triggers.back();
    e->eventID = type;
  }
  return e->callback.AddListener(std::move(fn));
}

void EventTrigger::RemoveListener(EventTriggerType type, int id) {
  for (auto& e : triggers)
    if (e.eventID == type) e.callback.RemoveListener(id);
}

void EventTrigger::Run(EventTriggerType type, PointerEventData& e) {
  // Entries are copied: a callback may add or remove entries.
  std::vector<size_t> matching;
  // Indices are fixed before the first call, so an entry added by a callback waits for the next
  // event. Each index is checked again for range and kind, since a callback may have shortened the
  // list.
  for (size_t i = 0; i < triggers.size(); ++i)
    if (triggers[i].eventID == type) matching.push_back(i);
  for (size_t i : matching)
    if (i < triggers.size() && triggers[i].eventID == type) {
      // The copy keeps the running callback alive if the list reallocates during Invoke.
      auto callback = triggers[i].callback;
      callback.Invoke(e);
    }
}

// Kinds outside this chain count as handled, whatever the entries are.
bool EventTrigger::HandlesEvent(const std::type_info& h) const {
  EventTriggerType t;
  if (h == typeid(IPointerEnterHandler)) t = EventTriggerType::PointerEnter;
  else if (h == typeid(IPointerExitHandler)) t = EventTriggerType::PointerExit;
  else if (h == typeid(IPointerDownHandler)) t = EventTriggerType::PointerDown;
  else if (h == typeid(IPointerUpHandler)) t = EventTriggerType::PointerUp;
  else if (h == typeid(IPointerClickHandler)) t = EventTriggerType::PointerClick;
  else if (h == typeid(IInitializePotentialDragHandler)) t = EventTriggerType::InitializePotentialDrag;
  else if (h == typeid(IBeginDragHandler)) t = EventTriggerType::BeginDrag;
  else if (h == typeid(IDragHandler)) t = EventTriggerType::Drag;
  else if (h == typeid(IEndDragHandler)) t = EventTriggerType::EndDrag;
  else if (h == typeid(IDropHandler)) t = EventTriggerType::Drop;
  else if (h == typeid(IScrollHandler)) t = EventTriggerType::Scroll;
  else if (h == typeid(IPointerMoveHandler)) t = EventTriggerType::Move;
  else if (h == typeid(ISelectHandler)) t = EventTriggerType::Select;
  else if (h == typeid(IDeselectHandler)) t = EventTriggerType::Deselect;
  else return true;
  for (auto& e : triggers)
    if (e.eventID == t) return true;
  return false;
}

void EventTrigger::OnSelect(PointerEventData* e) {
  PointerEventData none;
  Run(EventTriggerType::Select, e ? *e : none);
}

void EventTrigger::OnDeselect(PointerEventData* e) {
  // Deselection can come without pointer data; listeners take a reference, so they get an empty
  // event then.
  PointerEventData none;
  Run(EventTriggerType::Deselect, e ? *e : none);
}

void FieldCodec<EventTrigger::Entry>::Read(const Json& j, EventTrigger::Entry& out, ResolveContext& ctx) {
  if (!j.is_object()) {
    ctx.Error("an event trigger entry is {\"eventID\", \"callback\"}");
    return;
  }
  // A missing eventID is reported, but the callback is still read and the entry keeps the kind it
  // had.
  if (auto it = j.find("eventID"); it != j.end()) FieldCodec<EventTriggerType>::Read(*it, out.eventID, ctx);
  else ctx.Error("an event trigger entry needs an \"eventID\"");
  if (auto it = j.find("callback"); it != j.end()) FieldCodec<BoundEvent>::Read(*it, out.callback.bindings, ctx);
}

REGISTER_COMPONENT(EventTrigger, Component) { type.Field("triggers", &EventTrigger::triggers); }

}  // namespace engine
