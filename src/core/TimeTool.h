#pragma once
// Conversions between second counts since 1970, date-times of the game clock and texts.
#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "core/DateTime.h"
#include "core/SDKBass.h"

class TimeTool {
 public:
  // Text keys of the automatic text table, index 0 = Sunday.
  static const std::array<std::string, 7> cnWeekName;
  static const std::map<ETimeZone, int> timeZoneDic;

  // Seconds since 1970-01-01 of the date-time taken as universal time (a date-time not marked
  // universal is device-local), rounded half to even.
  static int64_t ConvertDateTimeToUtc_10(const DateTime& time);
  // 1970-01-01 marked local, plus the count, plus the hours of the display zone.
  static DateTime TimestampToDateTime(int64_t timestamp);
  // The inverse: the second count whose date-time of the game clock is `time` (its kind is
  // not read), towards the past.
  static int64_t DateTimeToTimestamp(const DateTime& time);
  // Whether TimestampToDateTime can show the count (years 1 to 9999 of the game clock).
  static bool HoldsTimestamp(int64_t timestamp);
  // From the game clock's now to its next midnight, plus 2 seconds.
  static double GetNextDayS();
  static int32_t GetTwoTimeDruation(int64_t a, int64_t b);
  static std::string numToTimeWithTotalHour(int64_t n);
  static std::string TwoToTime(int32_t n);
  static int32_t GetMinuteFromSec(int64_t n);
  static std::string GetFormatTime(int64_t n);
  static std::string GetCNWeek(int day);
  static std::string TimeToStr(const DateTime& time);
  static DateTime TimeParse(const std::string& text);
};
