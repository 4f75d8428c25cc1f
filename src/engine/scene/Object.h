#pragma once
// Base of everything that lives in the scene, and the weak handle Ref<T>.
#include <cstdint>
#include <memory>

namespace engine {

struct LifeToken {
  bool alive = true;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint64_t GetInstanceID() const { return id_; }
  // True once Destroy was called (the object still exists until the end of the frame).
  bool IsDestroyPending() const { return destroyPending_; }
  const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }

 protected:
  friend class World;
  friend class GameObject;
  bool destroyPending_ = false;

 private:
  uint64_t id_;
  std::shared_ptr<LifeToken> life_;
};

// A weak handle: empty once its object or component has been destroyed.
template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p) {
    if (p) token_ = static_cast<const Object*>(p)->lifeToken();
  }
  template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : Ref(o.get()) {}

  T* get() const { return (token_ && token_->alive) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  // Alive and not about to be destroyed at the end of this frame.
  bool IsLive() const {
    T* p = get();
    return p && !static_cast<const Object*>(p)->IsDestroyPending();
  }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void reset() {
    token_.reset();
    ptr_ = nullptr;
  }

 private:
  std::shared_ptr<LifeToken> token_;
  T* ptr_ = nullptr;
};

}  // namespace engine
