#pragma once
// An event that carries a value (a toggle's new state, a field's text): template bindings
// run first (with their own fixed text, if any), then the listeners added in code get the value.
#include <functional>
#include <utility>
#include <vector>

#include "engine/reflect/Fields.h"
#include "engine/scene/World.h"

namespace engine {

template <typename T>
class ValueEvent {
 public:
  BoundEvent bindings;

  int AddListener(std::function<void(T)> fn) {
    int id = nextId_++;
    listeners_.emplace_back(id, std::move(fn));
    return id;
  }
  void RemoveListener(int id) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
      if (it->first == id) {
        listeners_.erase(it);
        return;
      }
  }
  void RemoveAllListeners() {
    listeners_.clear();
    bindings.RemoveAllListeners();
  }
  size_t listenerCount() const { return listeners_.size() + bindings.listenerCount(); }

  void Invoke(T value) {
    bindings.Invoke();
    auto copy = listeners_;  // a listener may remove itself
    for (auto& [id, fn] : copy)
      if (fn) Guard("listener", nullptr, [&] { fn(value); });
  }

 private:
  int nextId_ = 1;
  std::vector<std::pair<int, std::function<void(T)>>> listeners_;
};

template <typename T>
struct FieldCodec<ValueEvent<T>> {
  static void Read(const Json& j, ValueEvent<T>& out, ResolveContext& ctx) { FieldCodec<BoundEvent>::Read(j, out.bindings, ctx); }
};

}  // namespace engine
