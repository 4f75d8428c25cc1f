#pragma once
// A call from a lower layer into a higher one. The lower layer declares the hook with a
// default that always answers (what the game does while the higher layer is not linked);
// the higher layer installs its own answer from its registration function. A hook is never
// empty, so a call site just calls it:
//
//   static inline engine::Hook<bool()> IsMuisc{[] { return true; }};
//   ...
//   if (CoreHooks::IsMuisc()) ...             // the call site
//   CoreHooks::IsMuisc.Install([] { ... });   // the higher layer's registration
#include <functional>
#include <stdexcept>
#include <utility>

namespace engine {

template <typename Signature>
class Hook;

template <typename R, typename... Args>
class Hook<R(Args...)> {
 public:
  using Function = std::function<R(Args...)>;

  explicit Hook(Function fallback) : default_(std::move(fallback)), current_(default_) {
    if (!default_) throw std::logic_error("a hook needs a default that answers");
  }
  Hook(const Hook&) = delete;
  Hook& operator=(const Hook&) = delete;

  R operator()(Args... args) const { return current_(std::forward<Args>(args)...); }

  // An empty function puts the default back, so the hook still answers.
  void Install(Function fn) { current_ = fn ? std::move(fn) : default_; }
  void Reset() { current_ = default_; }
  // What the hook answers with now, so a test or a layer can wrap it.
  const Function& Current() const { return current_; }

 private:
  Function default_;
  Function current_;
};

}  // namespace engine
