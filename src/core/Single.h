#pragma once

// One lazily created instance of T for the whole process; it is never released.
template <typename T>
class Single {
 public:
  static T& Instance() {
    if (!instance) instance = new T();
    return *instance;
  }

 protected:
  Single() = default;
  ~Single() = default;

  static inline T* instance = nullptr;
};
