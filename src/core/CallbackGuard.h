#pragma once
// A timer's finish callback may throw; the timer logs it and carries on running the others.
#include <exception>
#include <string>
#include <utility>

#include "engine/platform/Log.h"

// Calls `fn`; an exception is logged as "<failure>: <what>" and goes no further.
template <typename F>
void CallLoggingFailure(const char* failure, F&& fn) {
  try {
    std::forward<F>(fn)();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string(failure) + ": " + e.what());
  } catch (...) {
    engine::Log::Error(std::string(failure) + ": unknown exception");
  }
}
