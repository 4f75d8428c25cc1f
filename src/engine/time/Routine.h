#pragma once
// Step-wise routines as C++20 coroutines, resumed by the engine once per frame in the routine
// phase. A routine belongs to a component and ends when that component is destroyed.
//
//   engine::Routine Blink(...) { co_await engine::WaitSeconds{0.5f}; ... }
//   component->StartCoroutine(Blink(...));
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

enum class WaitKind { None, NextFrame, Scaled, Unscaled, Until, Routine };

struct RoutineState;

class Routine {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    float remaining = 0;
    std::function<bool()> until;
    std::exception_ptr error;
    std::coroutine_handle<promise_type> inner;  // a nested routine being awaited

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  ~Routine() {
    if (h_) h_.destroy();
  }
  Handle Release() { return std::exchange(h_, {}); }
  bool Valid() const { return static_cast<bool>(h_); }

  // Awaiting a routine runs it to its end (inner waits included) before going on.
  bool await_ready() const noexcept { return !h_; }
  void await_suspend(std::coroutine_handle<promise_type> outer) noexcept {
    outer.promise().wait = WaitKind::Routine;
    outer.promise().inner = Release();
  }
  void await_resume() const noexcept {}

 private:
  Handle h_;
};

// Resume in the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = WaitKind::NextFrame; }
  void await_resume() const noexcept {}
};

// Resume after this many seconds of scaled time.
struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = WaitKind::Scaled;
    h.promise().remaining = seconds;
  }
  void await_resume() const noexcept {}
};

// Resume after this many seconds of unscaled time.
struct WaitSecondsRealtime {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = WaitKind::Unscaled;
    h.promise().remaining = seconds;
  }
  void await_resume() const noexcept {}
};

// Resume in the first frame in which the predicate is true (checked once per frame).
struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const { return predicate && predicate(); }
  void await_suspend(Routine::Handle h) noexcept {
    h.promise().wait = WaitKind::Until;
    h.promise().until = std::move(predicate);
  }
  void await_resume() const noexcept {}
};

}  // namespace engine
