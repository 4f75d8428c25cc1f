#pragma once
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "core/CV_EventType.h"
#include "engine/scene/Object.h"

// One listener of the bus. Two actions made separately for the same target and method are
// the same listener, which is how a listener is removed. A listener whose target is an engine
// object (a component, a scene object) is tied to it: once the object is destroyed the
// listener is never called again and leaves its chain.
class EventAction {
 public:
  using Signature = void(const std::string&, const std::string&, const std::string&);

  EventAction() = default;

  // A method of an object.
  template <typename C, typename M>
  EventAction(C* target, void (M::*method)(const std::string&, const std::string&, const std::string&)) {
    static_assert(std::is_base_of_v<M, C>, "the method belongs to the target's class");
    if (!target || !method) return;
    SetTarget(target);
    SetMethod(method);
    M* self = target;
    call_ = [self, method](const std::string& a, const std::string& b, const std::string& c) { (self->*method)(a, b, c); };
  }
  template <typename C, typename M>
  EventAction(C* target, void (M::*method)(const std::string&, const std::string&, const std::string&) const) {
    static_assert(std::is_base_of_v<M, C>, "the method belongs to the target's class");
    if (!target || !method) return;
    SetTarget(target);
    SetMethod(method);
    const M* self = target;
    call_ = [self, method](const std::string& a, const std::string& b, const std::string& c) { (self->*method)(a, b, c); };
  }

  // A free function.
  EventAction(Signature* fn) {
    if (!fn) return;
    SetMethod(fn);
    call_ = fn;
  }

  // Any callable tied to `owner`. The listener is the owner together with the place the
  // callable was written (its closure type), so the same lambda expression written again
  // for the same owner names the same listener.
  template <typename Owner, typename F>
  static EventAction Bind(Owner* owner, F fn) {
    static_assert(std::is_invocable_v<F&, const std::string&, const std::string&, const std::string&>);
    EventAction a;
    a.call_ = std::move(fn);  // an empty function or a null pointer leaves the action empty
    if (!a.call_) return a;
    if (owner) a.SetTarget(owner);
    a.kind_ = &typeid(F);
    return a;
  }

  bool empty() const { return !call_; }
  bool SameListener(const EventAction& o) const {
    return target_ == o.target_ && kind_ && o.kind_ && *kind_ == *o.kind_ && method_ == o.method_;
  }
  // The target was an engine object that has been destroyed.
  bool TargetGone() const { return life_ && !life_->alive; }
  void operator()(const std::string& a, const std::string& b, const std::string& c) const { call_(a, b, c); }

 private:
  template <typename C>
  void SetTarget(C* target) {
    // Normalised to the whole object, so a base and a derived pointer name the same target.
    if constexpr (std::is_polymorphic_v<C>)
      target_ = dynamic_cast<const void*>(target);
    else
      target_ = target;
    if constexpr (std::is_base_of_v<engine::Object, C>) life_ = static_cast<const engine::Object*>(target)->lifeToken();
  }
  template <typename P>
  void SetMethod(P p) {
    static_assert(sizeof(P) <= sizeof(method_));
    std::memcpy(method_.data(), &p, sizeof(P));
    kind_ = &typeid(P);
  }

  const void* target_ = nullptr;
  const std::type_info* kind_ = nullptr;
  std::array<unsigned char, 16> method_{};
  std::shared_ptr<engine::LifeToken> life_;
  std::function<Signature> call_;
};

// The one event bus of the game: delivery is synchronous and in the order the listeners were
// added. Lives for the whole process.
class EventManager {
 public:
  static EventManager& Instance();
  // Drops the bus and every listener (tests, between cases).
  static void ResetInstance();

  // Appends to the type's chain; the same listener added twice runs twice.
  void AddEventListener(CV_EventType eventName, EventAction action);
  template <typename C, typename M>
  void AddEventListener(CV_EventType eventName, C* target, M method) {
    AddEventListener(eventName, EventAction(target, method));
  }

  // Removes the last occurrence of the listener; nothing when it is not in the chain.
  void RemoveEventListener(CV_EventType eventName, const EventAction& action);
  template <typename C, typename M>
  void RemoveEventListener(CV_EventType eventName, C* target, M method) {
    RemoveEventListener(eventName, EventAction(target, method));
  }

  // Calls the chain as it stands now. Listeners added or removed meanwhile take effect from
  // the next trigger. A listener that throws ends this delivery (logged, not passed on).
  void EventTrigger(CV_EventType eventName, const std::string& info = "", const std::string& info2 = "",
                    const std::string& info3 = "");

  // Listeners in the chain of a type, counting those whose target is gone but not yet dropped.
  size_t ListenerCount(CV_EventType eventName) const;

 private:
  using Chain = std::vector<EventAction>;
  // Chains are shared with the deliveries running over them: a change made while one runs
  // copies the chain first, so a delivery never copies it and never sees a change.
  std::vector<EventAction>& Writable(std::shared_ptr<Chain>& chain);
  void DropGone(CV_EventType eventName);

  static EventManager* _instance;
  std::unordered_map<CV_EventType, std::shared_ptr<Chain>> eventDic;
};
