#include "panels/common/RowTicker.h"

#include <utility>

#include "engine/time/Time.h"

void RowTicker::Start(int count, BuildRow build, bool firstAtOnce) {
  ++generation_;
  build_ = std::move(build);
  count_ = count > 0 ? count : 0;
  next_ = 0;
  timer_ = 0;
  if (count_ == 0 || !build_) return;
  if (firstAtOnce) BuildNext();
  else timer_ = step_;
}

void RowTicker::Clear() {
  ++generation_;
  timer_ = 0;
  count_ = 0;
  next_ = 0;
  build_ = nullptr;
}

void RowTicker::Tick() {
  if (timer_ <= 0) return;
  timer_ -= clock_ == Clock::Scaled ? engine::Time::deltaTime() : engine::Time::unscaledDeltaTime();
  if (timer_ <= 0) BuildNext();
}

void RowTicker::BuildNext() {
  timer_ = 0;
  if (next_ >= count_) return;
  const uint64_t generation = generation_;
  const int index = next_++;
  // The call may restart or clear this list: keep the builder alive through it.
  BuildRow build = build_;
  build(index);
  if (generation != generation_) return;
  if (next_ < count_) timer_ = step_;
}
