/*
 * Converts between second counts since 1970, date-times and display texts. The count conversions
 * shift by the hours of the zone the platform object holds at that moment, except
 * ConvertDateTimeToUtc_10, which follows the date-time's own kind. Duration texts come from
 * integer division, and date texts are left to TimeCrossPlatformHelper.
 */
#include "core/TimeTool.h"

#include <cmath>
#include <limits>

#include "core/CoreHooks.h"
#include "core/GlobalFunc.h"
#include "core/PlatformMgr.h"
#include "core/TimeCrossPlatformHelper.h"

namespace {
int32_t SaturateInt32(int64_t v) {
  if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}
}  // namespace

const std::array<std::string, 7> TimeTool::cnWeekName{"周日", "周一", "周二", "周三", "周四", "周五", "周六"};
const std::map<ETimeZone, int> TimeTool::timeZoneDic{{ETimeZone::China, 8}};

int64_t TimeTool::ConvertDateTimeToUtc_10(const DateTime& time) {
  DateTime utc = time.Kind() == DateTimeKind::Utc ? time : time.ToUniversalTime();
  int64_t ticks = utc.Ticks() - DateTime::kUnixEpochTicks;
  // Whole seconds, a half second to the even neighbour.
  int64_t q = ticks / DateTime::kTicksPerSecond;
  int64_t r = ticks % DateTime::kTicksPerSecond;
  // Division truncates towards zero, so a time before 1970 leaves a negative remainder; this turns
  // it into a floor before the half test. For minus 1.5 seconds q goes from -1 to -2 and r becomes
  // exactly half; q is even, so the result is -2.
  if (r < 0) {
    r += DateTime::kTicksPerSecond;
    q -= 1;
  }
  const int64_t half = DateTime::kTicksPerSecond / 2;
  if (r > half || (r == half && (q & 1))) q += 1;
  return q;
}

DateTime TimeTool::TimestampToDateTime(int64_t timestamp) {
  ETimeZone zone = PlatformMgr::Instance()._CurSDKBass->curTimeZone;
  auto it = timeZoneDic.find(zone);
  // A zone missing from the map counts as offset 0. With China, count 0 becomes 1970-01-01 08:00,
  // marked local whatever the device's own zone is.
  int hours = it == timeZoneDic.end() ? 0 : it->second;
  DateTime epoch(1970, 1, 1, 0, 0, 0, DateTimeKind::Local);
  return epoch.AddTicks((timestamp + static_cast<int64_t>(hours) * 3600) * DateTime::kTicksPerSecond);
}

namespace {
int64_t DisplayZoneSeconds() {
  ETimeZone zone = PlatformMgr::Instance()._CurSDKBass->curTimeZone;
  auto it = TimeTool::timeZoneDic.find(zone);
  return (it == TimeTool::timeZoneDic.end() ? 0 : it->second) * int64_t{3600};
}
}  // namespace

int64_t TimeTool::DateTimeToTimestamp(const DateTime& time) {
  int64_t ticks = time.Ticks() - DateTime::kUnixEpochTicks;
  int64_t q = ticks / DateTime::kTicksPerSecond;
  if (ticks % DateTime::kTicksPerSecond < 0) q -= 1;
  return q - DisplayZoneSeconds();
}

// Dividing the tick limits avoids multiplying the timestamp, which could overflow for extreme
// counts; TimestampToDateTime does multiply, so test a doubtful count here first.
bool TimeTool::HoldsTimestamp(int64_t timestamp) {
  const int64_t zone = DisplayZoneSeconds();
  const int64_t lo = -DateTime::kUnixEpochTicks / DateTime::kTicksPerSecond - zone;
  const int64_t hi = (DateTime::kMaxTicks - DateTime::kUnixEpochTicks) / DateTime::kTicksPerSecond - zone;
  return timestamp >= lo && timestamp <= hi;
}

double TimeTool::GetNextDayS() {
  DateTime now = PlatformMgr::NowTime();
  DateTime next = now.Date().AddDays(1);
  // The 2 extra seconds put a timer past midnight: at 23:59:50 the result is 12.
  return next.SecondsSince(now) + 2;
}

int32_t TimeTool::GetTwoTimeDruation(int64_t a, int64_t b) {
  // Wide arithmetic: the difference of two 64-bit counts may not fit in 64 bits.
  __int128 d = static_cast<__int128>(a) - static_cast<__int128>(b);
  if (d < 0) d = -d;
  if (d > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(d);
}

std::string TimeTool::numToTimeWithTotalHour(int64_t n) {
  int64_t hours = n / 3600;
  // Hours are not wrapped into days: 90061 gives 25 hours, 1501 - 1500 = 1 minute and 1 second.
  int64_t minutes = n / 60 - hours * 60;
  int64_t seconds = n % 60;
  return GlobalFunc::TwoDigits(hours) + ":" + GlobalFunc::TwoDigits(minutes) + ":" + GlobalFunc::TwoDigits(seconds);
}

std::string TimeTool::TwoToTime(int32_t n) { return GlobalFunc::TwoDigits(n / 60) + ":" + GlobalFunc::TwoDigits(n % 60); }

int32_t TimeTool::GetMinuteFromSec(int64_t n) { return SaturateInt32(n / 60); }

std::string TimeTool::GetFormatTime(int64_t n) {
  int64_t hours = n / 3600;
  int64_t minutes = n / 60 - hours * 60;
  // Slot 0 takes the unpadded hours and slot 1 the two-digit minutes; leftover seconds are
  // dropped, so 3725 fills in "1" and "02".
  std::string sb = CoreHooks::GetLang1("time_format");
  GlobalFunc::FillBuilder(sb, 0, std::to_string(hours));
  GlobalFunc::FillBuilder(sb, 1, GlobalFunc::TwoDigits(minutes));
  return sb;
}

std::string TimeTool::GetCNWeek(int day) {
  // A day outside 0 to 6 throws std::out_of_range; a negative one becomes a huge index in the
  // cast.
  const std::string& key = cnWeekName.at(static_cast<size_t>(day));
  return CoreHooks::GetAutoLang(key);
}

std::string TimeTool::TimeToStr(const DateTime& time) { return TimeCrossPlatformHelper::ToStringUSFormat(time, false); }

DateTime TimeTool::TimeParse(const std::string& text) { return TimeCrossPlatformHelper::ParseUSFormat(text, true); }
