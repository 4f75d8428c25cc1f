/*
 * Turns the channel's clock into whole seconds and does the day and week arithmetic on them.
 * Division by a day rounds down, so Midnight, Weekday and what builds on them also hold for counts
 * below zero.
 */
#include "panels/common/GameClock.h"

#include "core/PlatformMgr.h"
#include "core/TimeTool.h"

namespace game_clock {
namespace {
int64_t FloorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  // C++ division cuts toward zero: -1 / 86400 gives 0, which is lowered to -1 here.
  if (a % b != 0 && (a < 0) != (b < 0)) --q;
  return q;
}
}  // namespace

int64_t ToSeconds(const DateTime& time) {
  return FloorDiv(time.Ticks() - DateTime::kUnixEpochTicks, DateTime::kTicksPerSecond);
}

int64_t NowSeconds() { return ToSeconds(PlatformMgr::NowTime()); }

int Weekday(int64_t seconds) {
  // 1970-01-01 was a Thursday.
  return static_cast<int>(((FloorDiv(seconds, kDay) + 4) % 7 + 7) % 7);
}

int64_t Midnight(int64_t seconds) { return FloorDiv(seconds, kDay) * kDay; }

int64_t SecondsToNextDay(int64_t seconds) { return Midnight(seconds) + kDay - seconds + 2; }

int DaysAhead(int today, int w) {
  int d = ((w - today) % 7 + 7) % 7;
  return d == 0 ? 7 : d;
}

int64_t StartOfWeekday(int64_t now, int w) { return Midnight(now) + DaysAhead(Weekday(now), w) * kDay; }

int32_t Distance(int64_t a, int64_t b) { return TimeTool::GetTwoTimeDruation(a, b); }

}  // namespace game_clock
