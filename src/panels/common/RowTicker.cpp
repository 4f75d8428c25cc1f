#include "panels/common/RowTicker.h"

#include <utility>

#include "engine/time/Time.h"

void RowTicker::Start(int count, BuildRow build, bool firstAtOnce) {
  ++generation_;
  build_ = std::move(build);
  count_ = count > 0 ? count : 0;
  next_ = 0;
  timer_ = 0;
  armed_ = false;
  if (count_ == 0 || !build_) return;
  if (firstAtOnce) {
    BuildNext();
  } else {
    timer_ = step_;
    armed_ = true;
  }
}

void RowTicker::Clear() {
  ++generation_;
  timer_ = 0;
  armed_ = false;
  count_ = 0;
  next_ = 0;
  build_ = nullptr;
}

void RowTicker::Tick() {
  if (!armed_) return;
  if (timer_ > 0) timer_ -= clock_ == Clock::Scaled ? engine::Time::deltaTime() : engine::Time::unscaledDeltaTime();
  // A row due in the frame that built the last one (a start in this frame's Update, before
  // the owner's Tick) waits for the next frame.
  if (timer_ <= 0 && engine::Time::frameCount() != builtInFrame_) BuildNext();
}

void RowTicker::BuildNext() {
  timer_ = 0;
  armed_ = false;
  if (next_ >= count_) return;
  builtInFrame_ = engine::Time::frameCount();
  const uint64_t generation = generation_;
  const int index = next_++;
  // The call may restart or clear this list: keep the builder alive through it.
  BuildRow build = build_;
  build(index);
  if (generation != generation_) return;
  if (next_ < count_) {
    timer_ = step_;
    armed_ = true;
  }
}
