#pragma once
// An event that carries a value (a toggle's new state, a field's text): template bindings
// run first (with their own fixed text, if any), then the listeners added in code get the value.
#include "engine/reflect/Fields.h"

namespace engine {

template <typename T>
class ValueEvent {
 public:
  BoundEvent bindings;

  int AddListener(std::function<void(T)> fn) { return listeners_.Add(std::move(fn)); }
  void RemoveListener(int id) { listeners_.Remove(id); }
  void RemoveAllListeners() {
    listeners_.Clear();
    bindings.RemoveAllListeners();
  }
  size_t listenerCount() const { return listeners_.size() + bindings.listenerCount(); }

  void Invoke(T value) {
    bindings.Invoke();
    listeners_.Call(value);
  }

 private:
  ListenerList<T> listeners_;
};

template <typename T>
struct FieldCodec<ValueEvent<T>> {
  static void Read(const Json& j, ValueEvent<T>& out, ResolveContext& ctx) { FieldCodec<BoundEvent>::Read(j, out.bindings, ctx); }
};

}  // namespace engine
