#pragma once
// Day and week arithmetic of the game clock (`PlatformMgr::NowTime()`, the channel's China
// time). Seconds count the game clock's calendar from 1970-01-01 00:00 as if it were universal
// time, so the host's zone never enters; differences between two such counts are real seconds.
#include <cstdint>

#include "core/DateTime.h"

namespace game_clock {

constexpr int64_t kDay = 86400;

int64_t ToSeconds(const DateTime& time);
int64_t NowSeconds();
// 0 = Sunday .. 6 = Saturday.
int Weekday(int64_t seconds);
int64_t Midnight(int64_t seconds);
// From `seconds` to the next midnight, plus 2 (the daily reset runs just after midnight).
int64_t SecondsToNextDay(int64_t seconds);
// Days from `today` to weekday `w` when that day lies ahead: w - today, plus 7 when it is not
// ahead (so today itself is a week away), always 1 to 7.
int DaysAhead(int today, int w);
// The midnight that starts the next weekday `w` after today's (DaysAhead days on).
int64_t StartOfWeekday(int64_t now, int w);
// |a - b| in whole seconds, held at the 32-bit maximum.
int32_t Distance(int64_t a, int64_t b);

}  // namespace game_clock
