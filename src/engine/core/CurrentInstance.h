#pragma once
// The one way a per-run service is found. The run context (Runtime) makes each of its
// services current with a CurrentScope while it lives, and the scope puts the previous one
// back when it ends (runs nest in tests). Asked for outside a run, Current() throws
// NoActiveRun: there is no stand-in that quietly keeps nothing.
//
//   class Prefs : public CurrentInstance<Prefs> { ... };
//   Prefs::Current().GetInt("key", 0);          // the run's preferences
//   CurrentScope<Prefs> scope(prefs);           // the Runtime, in one place
#include <atomic>
#include <stdexcept>
#include <typeinfo>

namespace engine {

class NoActiveRun : public std::logic_error {
 public:
  explicit NoActiveRun(const std::type_info& service);
  // For a per-run value that is not an object (the data folder).
  explicit NoActiveRun(const char* what);
};

template <typename T>
class CurrentInstance {
 public:
  static T& Current() {
    T* p = current_.load(std::memory_order_acquire);
    if (!p) throw NoActiveRun(typeid(T));
    return *p;
  }
  static bool Exists() { return current_.load(std::memory_order_acquire) != nullptr; }
  // Null outside a run (for code that also runs while a run is torn down).
  static T* Find() { return current_.load(std::memory_order_acquire); }

 private:
  template <typename>
  friend class CurrentScope;
  // Atomic: other threads ask whether a run is there before they post to it.
  static inline std::atomic<T*> current_{nullptr};
};

template <typename T>
class CurrentScope {
 public:
  explicit CurrentScope(T& instance) : previous_(CurrentInstance<T>::current_.exchange(&instance)) {}
  ~CurrentScope() { CurrentInstance<T>::current_.store(previous_); }
  CurrentScope(const CurrentScope&) = delete;
  CurrentScope& operator=(const CurrentScope&) = delete;

 private:
  T* previous_;
};

}  // namespace engine
