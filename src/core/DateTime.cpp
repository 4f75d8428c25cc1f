/*
 * Converts between calendar fields, tick counts and time zones. The field constructor turns a date
 * into days and then ticks, and the getters take the day number apart again on each call. Zone
 * changes go through Unix seconds, because the device reports its offset for those.
 */
#include "core/DateTime.h"

#include <cmath>

#include "engine/platform/Device.h"

namespace {
// Days since 0001-01-01 of a proleptic Gregorian date, and back (civil-from-days arithmetic).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, which puts the leap day last; January and February belong to the
  // year before.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 0001-01-01, y is 0 and doe is 306, and the two constants add up to -306, giving day 0.
  return era * 146097 + static_cast<int64_t>(doe) - 719468 + 719162;  // 1970-01-01 is day 719162
}

void CivilFromDays(int64_t days, int& y, int& m, int& d) {
  int64_t z = days - 719162 + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Months count from March as 0: day 306 gives 10, which is January.
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yy + (m <= 2));
}

int64_t UnixSecondsOf(int64_t ticks) {
  // One tick before 1970 gives -1, not 0.
  int64_t t = ticks - DateTime::kUnixEpochTicks;
  // Floor division: instants before 1970 round towards the past.
  return t >= 0 ? t / DateTime::kTicksPerSecond : -((-t + DateTime::kTicksPerSecond - 1) / DateTime::kTicksPerSecond);
}

int64_t Clamp(int64_t ticks) { return ticks < 0 ? 0 : ticks > DateTime::kMaxTicks ? DateTime::kMaxTicks : ticks; }
}  // namespace

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
  if (ticks < 0 || ticks > kMaxTicks) throw std::out_of_range("date-time out of range");
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind) : kind_(kind) {
  // The month is tested before the day, so DaysInMonth sees a valid month.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour < 0 ||
      hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
    throw std::out_of_range("not a valid date-time");
  ticks_ = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * kTicksPerDay +
           (static_cast<int64_t>(hour) * 3600 + minute * 60 + second) * kTicksPerSecond;
}

bool DateTime::IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DateTime::DaysInMonth(int year, int month) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

DateTime DateTime::UtcNow() {
  // A millisecond is 10,000 ticks.
  return DateTime(kUnixEpochTicks + engine::Device::NowUnixMillis() * 10'000, DateTimeKind::Utc);
}

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

void DateTime::Civil(int& y, int& m, int& d) const { CivilFromDays(ticks_ / kTicksPerDay, y, m, d); }

int DateTime::Year() const {
  int y, m, d;
  Civil(y, m, d);
  return y;
}
int DateTime::Month() const {
  int y, m, d;
  Civil(y, m, d);
  return m;
}
int DateTime::Day() const {
  int y, m, d;
  Civil(y, m, d);
  return d;
}

int DateTime::DayOfWeek() const { return static_cast<int>((ticks_ / kTicksPerDay + 1) % 7); }  // 0001-01-01 was a Monday

DateTime DateTime::AddTicks(int64_t ticks) const { return DateTime(ticks_ + ticks, kind_); }

DateTime DateTime::AddSeconds(double seconds) const {
  double t = seconds * static_cast<double>(kTicksPerSecond);
  // Bounding the step before rounding keeps llround and the later addition within 64 bits; the
  // constructor then rejects a sum outside the calendar.
  if (!std::isfinite(t) || std::fabs(t) > static_cast<double>(kMaxTicks)) throw std::out_of_range("date-time out of range");
  return AddTicks(std::llround(t));
}

DateTime DateTime::ToUniversalTime() const {
  if (kind_ == DateTimeKind::Utc) return *this;
  // The offset that applies at the instant this wall-clock time stands for: guess from the
  // wall time itself, then correct once with the offset at the guessed instant.
  int64_t wall = UnixSecondsOf(ticks_);
  // If the offset goes from +1 to +2 hours at 01:00 universal, wall time 01:30 first reads +2 and
  // guesses 23:30; the offset there is +1, so the result is 00:30.
  int64_t guess = wall - engine::Device::UtcOffsetSeconds(wall);
  int64_t offset = engine::Device::UtcOffsetSeconds(guess);
  return DateTime(Clamp(ticks_ - offset * kTicksPerSecond), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
  if (kind_ == DateTimeKind::Local) return *this;
  int64_t offset = engine::Device::UtcOffsetSeconds(UnixSecondsOf(ticks_));
  // Clamping makes a shift past either end of the calendar stop at the limit instead of throwing.
  return DateTime(Clamp(ticks_ + offset * kTicksPerSecond), DateTimeKind::Local);
}
