#pragma once
// The builder behind every incremental list of the panels: one row per step (0.01 s by
// default) of scaled or unscaled frame time, never more than one a frame, in list order.
#include <cstdint>
#include <functional>

class RowTicker {
 public:
  enum class Clock { Scaled, Unscaled };
  // Builds row `index` (0-based).
  using BuildRow = std::function<void(int index)>;

  explicit RowTicker(Clock clock = Clock::Unscaled, float step = 0.01f) : clock_(clock), step_(step) {}

  // Starts over on `count` rows; a list being built is dropped. The first row is built now
  // (`firstAtOnce`) or after one step; with no rows nothing is built.
  void Start(int count, BuildRow build, bool firstAtOnce);
  // Stops building; rows already built stay where they are (their owner clears them).
  void Clear();
  // Call once a frame from the owner's Update.
  void Tick();

  bool Building() const { return armed_; }
  // The next row to build (the number built so far) and the row count of this start.
  int Next() const { return next_; }
  int Count() const { return count_; }
  Clock clock() const { return clock_; }
  float step() const { return step_; }

 private:
  void BuildNext();

  Clock clock_;
  float step_;
  BuildRow build_;
  int count_ = 0;
  int next_ = 0;
  float timer_ = 0;  // seconds until the next row, while armed
  bool armed_ = false;
  int64_t builtInFrame_ = -1;  // the frame of the last row: never two in one frame
  // Counts starts and clears, so a row builder that restarts or clears the list from inside
  // its call is not followed by a stale re-arm.
  uint64_t generation_ = 0;
};
