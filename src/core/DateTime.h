#pragma once
// A calendar date-time in ticks of 100 ns since 0001-01-01 00:00:00, carrying its kind:
// local (the device's zone), universal, or unmarked. Arithmetic keeps the kind; comparisons
// look at the ticks only.
#include <cstdint>
#include <stdexcept>
#include <string>

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

class DateTime {
 public:
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
  static constexpr int64_t kMaxTicks = 3'652'059 * kTicksPerDay - 1;  // 9999-12-31 23:59:59.9999999
  // Ticks of 1970-01-01 00:00:00.
  static constexpr int64_t kUnixEpochTicks = 719'162 * kTicksPerDay;

  constexpr DateTime() = default;
  // Throws std::out_of_range outside years 1 to 9999.
  DateTime(int64_t ticks, DateTimeKind kind);
  // Throws std::out_of_range for a date or time that does not exist.
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
           DateTimeKind kind = DateTimeKind::Unspecified);

  static DateTime Now();     // the device's local time
  static DateTime UtcNow();
  static bool IsLeapYear(int year);
  static int DaysInMonth(int year, int month);

  int64_t Ticks() const { return ticks_; }
  DateTimeKind Kind() const { return kind_; }
  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const { return static_cast<int>(TimeOfDayTicks() / (3600 * kTicksPerSecond)); }
  int Minute() const { return static_cast<int>(TimeOfDayTicks() / (60 * kTicksPerSecond) % 60); }
  int Second() const { return static_cast<int>(TimeOfDayTicks() / kTicksPerSecond % 60); }
  int Millisecond() const { return static_cast<int>(TimeOfDayTicks() / 10'000 % 1000); }
  // 0 = Sunday .. 6 = Saturday.
  int DayOfWeek() const;
  // Midnight of the same day, same kind.
  DateTime Date() const { return DateTime(ticks_ - TimeOfDayTicks(), kind_); }
  int64_t TimeOfDayTicks() const { return ticks_ % kTicksPerDay; }

  DateTime AddTicks(int64_t ticks) const;
  DateTime AddSeconds(double seconds) const;
  DateTime AddHours(double hours) const { return AddSeconds(hours * 3600.0); }
  DateTime AddDays(double days) const { return AddSeconds(days * 86400.0); }
  DateTime WithKind(DateTimeKind kind) const { return DateTime(ticks_, kind); }

  // Universal time; a date-time that is not marked universal is taken as device-local.
  DateTime ToUniversalTime() const;
  // Device-local time; a date-time that is not marked local is taken as universal.
  DateTime ToLocalTime() const;

  // Seconds from `other` to this one.
  double SecondsSince(const DateTime& other) const {
    return static_cast<double>(ticks_ - other.ticks_) / static_cast<double>(kTicksPerSecond);
  }

  bool operator==(const DateTime& o) const { return ticks_ == o.ticks_; }
  auto operator<=>(const DateTime& o) const { return ticks_ <=> o.ticks_; }

 private:
  void Civil(int& y, int& m, int& d) const;
  int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};
