/*
 * Pins down the date type and the time helpers built on it: calendar arithmetic, zone conversion,
 * the stored date text, seconds since 1970, and the texts for durations and weekdays. Stored text
 * is parsed in stages: the standard form first, then a list of variants, then a general parse, and
 * the log shows how far a text got. Results that depend on surroundings get them from scopes or
 * hooks: ZoneScope sets the device zone, FakePlatformScope supplies the game clock, and CoreHooks
 * supplies the language tables.
 */
#include <gtest/gtest.h>

#include "support/core/FakePlatform.h"
#include "core/CoreHooks.h"
#include "core/TimeCrossPlatformHelper.h"
#include "core/TimeTool.h"
#include "engine/platform/Log.h"

namespace {

// Shorthand for the expected values. The kind is Unspecified unless given, which is enough where
// only the clock reading is compared.
DateTime At(int y, int mo, int d, int h, int mi, int s, DateTimeKind k = DateTimeKind::Unspecified) {
  return DateTime(y, mo, d, h, mi, s, k);
}

TEST(DateTimeValue, CalendarArithmetic) {
  DateTime t = At(2024, 3, 7, 21, 5, 1, DateTimeKind::Local);
  EXPECT_EQ(t.Year(), 2024);
  EXPECT_EQ(t.Month(), 3);
  EXPECT_EQ(t.Day(), 7);
  EXPECT_EQ(t.Hour(), 21);
  EXPECT_EQ(t.DayOfWeek(), 4);  // a Thursday
  // Equality looks at the clock reading and not at the kind: Date() is Local here and the expected
  // value Unspecified. That is why the kind has its own check, here and in later tests.
  EXPECT_EQ(t.Date(), At(2024, 3, 7, 0, 0, 0));
  EXPECT_EQ(t.Date().Kind(), DateTimeKind::Local);
  EXPECT_EQ(At(2024, 2, 28, 12, 0, 0).AddDays(1).Day(), 29);  // leap year
  EXPECT_EQ(At(2023, 2, 28, 12, 0, 0).AddDays(1).Month(), 3);
  EXPECT_EQ(At(1970, 1, 1, 0, 0, 0).Ticks(), DateTime::kUnixEpochTicks);
  // Weekdays count from Sunday as 0, so Thursday is 4.
  EXPECT_EQ(At(1970, 1, 1, 0, 0, 0).DayOfWeek(), 4);
  EXPECT_EQ(At(2000, 1, 2, 0, 0, 0).DayOfWeek(), 0);  // a Sunday
  EXPECT_THROW(At(2023, 2, 29, 0, 0, 0), std::out_of_range);
  EXPECT_THROW(At(2024, 1, 1, 24, 0, 0), std::out_of_range);
  // 9999-12-31 is the last day that can be represented; going past it throws and does not wrap.
  EXPECT_THROW(At(9999, 12, 31, 0, 0, 0).AddDays(1), std::out_of_range);
}

TEST(DateTimeValue, LocalAndUniversalFollowTheDeviceZone) {
  {
    // Shanghai is eight hours ahead of UTC, so 08:00 local is 00:00 universal on the same day.
    ZoneScope z("Asia/Shanghai");
    DateTime local = At(2024, 3, 7, 8, 0, 0, DateTimeKind::Local);
    EXPECT_EQ(local.ToUniversalTime(), At(2024, 3, 7, 0, 0, 0));
    EXPECT_EQ(local.ToUniversalTime().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(At(2024, 3, 7, 0, 0, 0, DateTimeKind::Utc).ToLocalTime(), local);
    // An unmarked date-time counts as local when made universal.
    EXPECT_EQ(At(2024, 3, 7, 8, 0, 0).ToUniversalTime(), At(2024, 3, 7, 0, 0, 0));
  }
  {
    ZoneScope z("UTC");
    DateTime local = At(2024, 3, 7, 8, 0, 0, DateTimeKind::Local);
    EXPECT_EQ(local.ToUniversalTime(), At(2024, 3, 7, 8, 0, 0));
  }
}

TEST(StoredDateText, WritesTheUsForm) {
  // Month, day and hour are written without padding, minutes and seconds with two digits, the year
  // with four. The hour follows the 12-hour clock: 21 becomes 9 PM, 0 becomes 12 AM, and 12 stays
  // 12 PM.
  struct Case {
    DateTime t;
    const char* text;
  } cases[] = {
      {At(2024, 3, 7, 21, 5, 1), "3/7/2024 9:05:01 PM"},
      {At(2024, 12, 25, 0, 0, 0), "12/25/2024 12:00:00 AM"},
      {At(2024, 1, 1, 12, 30, 9), "1/1/2024 12:30:09 PM"},
      {At(1, 1, 1, 9, 9, 9), "1/1/0001 9:09:09 AM"},
  };
  for (auto& c : cases) EXPECT_EQ(TimeTool::TimeToStr(c.t), c.text);
}

TEST(StoredDateText, RoundTripMarksLocal) {
  DateTime t = At(2024, 3, 7, 21, 5, 1, DateTimeKind::Local);
  std::string s = TimeTool::TimeToStr(t);
  DateTime back = TimeTool::TimeParse(s);
  EXPECT_EQ(back, t);
  // The text carries no zone. Reading the standard form marks the result Local, while the variants
  // and the general parse leave it Unspecified.
  EXPECT_EQ(back.Kind(), DateTimeKind::Local);
  // The stored form is read without a warning, leading zeros and a lower-case day half too.
  engine::LogCapture log;
  EXPECT_EQ(TimeTool::TimeParse("3/7/2024 9:05:01 pm"), t);
  EXPECT_EQ(TimeTool::TimeParse("03/07/2024 09:05:01 PM"), t);
  EXPECT_EQ(log.Lines().size(), 0u);
}

// With the flag set, a Local time is converted before writing, 08:00 becoming midnight; a time
// that is already Utc is written unchanged.
TEST(StoredDateText, UtcFlagConvertsFirst) {
  ZoneScope z("Asia/Shanghai");
  EXPECT_EQ(TimeCrossPlatformHelper::ToStringUSFormat(At(2024, 3, 7, 8, 0, 0, DateTimeKind::Local), true),
            "3/7/2024 12:00:00 AM");
  EXPECT_EQ(TimeCrossPlatformHelper::ToStringUSFormat(At(2024, 3, 7, 8, 0, 0, DateTimeKind::Utc), true),
            "3/7/2024 8:00:00 AM");
}

TEST(StoredDateText, VariantsInOrderThenTheGeneralParse) {
  // None of these is the standard form, so each logs the first warning. Spaces around an otherwise
  // standard text are enough to send it on to the general parse.
  struct Case {
    const char* text;
    DateTime expected;
    bool general;  // reached only by the general parse
  } cases[] = {
      {"03/07/2024", At(2024, 3, 7, 0, 0, 0), false},
      {"3/7/2024 9:05:01", At(2024, 3, 7, 9, 5, 1), false},
      {"3/7/2024 21:05:01", At(2024, 3, 7, 21, 5, 1), false},
      {"3/7/2024 9:05 PM", At(2024, 3, 7, 21, 5, 0), false},
      {"3/7/2024", At(2024, 3, 7, 0, 0, 0), false},
      {"2024-03-07 21:05:01", At(2024, 3, 7, 21, 5, 1), true},
      {"  3/7/2024 9:05:01 PM ", At(2024, 3, 7, 21, 5, 1), true},
      {"2024/3/7", At(2024, 3, 7, 0, 0, 0), true},
  };
  for (auto& c : cases) {
    // A fresh capture for each text, so a line logged for one can't satisfy the check for another.
    engine::LogCapture log;
    DateTime t = TimeTool::TimeParse(c.text);
    EXPECT_EQ(t, c.expected) << c.text;
    EXPECT_EQ(t.Kind(), DateTimeKind::Unspecified) << c.text;
    EXPECT_TRUE(log.Contains(std::string("标准解析失败，尝试变体格式: ") + c.text, engine::LogLevel::Warning)) << c.text;
    EXPECT_EQ(log.Contains(std::string("所有解析尝试失败，使用通用解析: ") + c.text), c.general) << c.text;
  }
}

TEST(StoredDateText, FailuresReachTheCaller) {
  EXPECT_THROW(TimeTool::TimeParse(""), std::invalid_argument);
  // EXPECT_THROW does not expose the exception, so the call is repeated to read its message.
  try {
    TimeTool::TimeParse("");
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "日期字符串不能为空");
  }
  // Non-empty text that no stage can read has its own exception type. The samples cover a word, a
  // month of 13 (the month comes first), a day February lacks, hour 13 together with PM, and a
  // two-digit year.
  for (const char* bad : {"yesterday", "13/1/2024", "2/30/2024", "3/7/2024 13:05:01 PM", "3/7/24"})
    EXPECT_THROW(TimeTool::TimeParse(bad), DateFormatError) << bad;
}

TEST(TimeToolClock, SecondsSince1970RoundHalfToEven) {
  // A second has 10,000,000 ticks, so 5,000,000 is exactly half. Ties go to the even second: 0.5
  // gives 0 and 1.5 gives 2. One tick above 1.5 is no longer a tie and also gives 2. Times before
  // 1970 are negative.
  struct Case {
    DateTime t;
    int64_t seconds;
  } cases[] = {
      {At(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc), 0},
      {At(2024, 3, 7, 0, 0, 0, DateTimeKind::Utc), 1709769600},
      {At(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc).AddTicks(5'000'000), 0},
      {At(1970, 1, 1, 0, 0, 1, DateTimeKind::Utc).AddTicks(5'000'000), 2},
      {At(1970, 1, 1, 0, 0, 1, DateTimeKind::Utc).AddTicks(5'000'001), 2},
      {At(1969, 12, 31, 23, 59, 59, DateTimeKind::Utc), -1},
  };
  for (auto& c : cases) EXPECT_EQ(TimeTool::ConvertDateTimeToUtc_10(c.t), c.seconds);
}

TEST(TimeToolClock, ServerSecondsRoundTripOnAChinaDevice) {
  FakePlatformScope platform;
  // This is 11:52:25 UTC on 7 March 2024, hence 19:52:25 in China.
  const int64_t ts = 1709812345;
  {
    ZoneScope z("Asia/Shanghai");
    DateTime shown = TimeTool::TimestampToDateTime(ts);
    EXPECT_EQ(shown.Kind(), DateTimeKind::Local);
    EXPECT_EQ(shown, At(2024, 3, 7, 19, 52, 25));  // China wall clock of that instant
    EXPECT_EQ(TimeTool::ConvertDateTimeToUtc_10(shown), ts);
  }
  {
    // Elsewhere the round trip differs by the difference of the two offsets.
    ZoneScope z("UTC");
    DateTime shown = TimeTool::TimestampToDateTime(ts);
    EXPECT_EQ(shown, At(2024, 3, 7, 19, 52, 25));
    // The shown time is China's clock in either zone, but the way back reads it in the device
    // zone. On a UTC device 19:52:25 is taken as universal, which is eight hours too many.
    EXPECT_EQ(TimeTool::ConvertDateTimeToUtc_10(shown), ts + 8 * 3600);
  }
}

TEST(TimeToolClock, NextDayFromTheGameClock) {
  FakePlatformScope platform;
  // The answer is the time to the next midnight plus two seconds: 23:59:59 gives 1 + 2, midnight
  // itself a full 86400 + 2, and half a second past noon 43199.5 + 2. Fractions are kept.
  struct Case {
    DateTime now;
    double seconds;
  } cases[] = {
      {At(2024, 3, 7, 23, 59, 59, DateTimeKind::Local), 3},
      {At(2024, 3, 7, 0, 0, 0, DateTimeKind::Local), 86402},
      {At(2024, 3, 7, 12, 0, 0, DateTimeKind::Local).AddTicks(5'000'000), 43201.5},
      {At(2024, 2, 28, 23, 0, 0, DateTimeKind::Local), 3602},
  };
  for (auto& c : cases) {
    platform.fake().now = c.now;
    EXPECT_DOUBLE_EQ(TimeTool::GetNextDayS(), c.seconds);
  }
}

TEST(TimeToolText, DurationTexts) {
  struct Case {
    int64_t n;
    // Hours are not folded into days: 90061 s is 25 h, 1 min and 1 s.
    const char* text;
  } total[] = {{0, "00:00:00"}, {3599, "00:59:59"}, {360000, "100:00:00"}, {90061, "25:01:01"}, {3600, "01:00:00"}};
  for (auto& c : total) EXPECT_EQ(TimeTool::numToTimeWithTotalHour(c.n), c.text) << c.n;
  EXPECT_EQ(TimeTool::TwoToTime(59), "00:59");
  EXPECT_EQ(TimeTool::TwoToTime(600), "10:00");
  // Minutes run past 59 because this form has no hours: 3725 = 62 * 60 + 5.
  EXPECT_EQ(TimeTool::TwoToTime(3725), "62:05");
  EXPECT_EQ(TimeTool::GetMinuteFromSec(3725), 62);
  // The minute count is a 32-bit value that stops at its maximum and does not wrap.
  EXPECT_EQ(TimeTool::GetMinuteFromSec(INT64_MAX), INT32_MAX);
}

TEST(TimeToolText, DurationsBetweenCounts) {
  EXPECT_EQ(TimeTool::GetTwoTimeDruation(10, 25), 15);
  EXPECT_EQ(TimeTool::GetTwoTimeDruation(25, 10), 15);
  EXPECT_EQ(TimeTool::GetTwoTimeDruation(0, 0), 0);
  // The distance has no sign and is capped at the 32-bit maximum. These two ends lie further apart
  // than a signed 64-bit number can hold, so a plain subtraction would overflow.
  EXPECT_EQ(TimeTool::GetTwoTimeDruation(INT64_MAX, INT64_MIN), INT32_MAX);
  EXPECT_EQ(TimeTool::GetTwoTimeDruation(0, int64_t{1} << 40), INT32_MAX);
}

TEST(TimeToolText, TextsFromTheTextTables) {
  // A key without an entry shows as itself.
  CoreHooks::GetLang1.Install([](const std::string& k) { return k; });
  CoreHooks::GetAutoLang.Install([](const std::string& k) { return k; });
  EXPECT_EQ(TimeTool::GetFormatTime(3660), "time_format");
  EXPECT_EQ(TimeTool::GetCNWeek(0), "周日");
  // Installing again replaces the earlier hook. With a real pattern, 3660 s fills in hour 1 and
  // minute 01: minutes are padded to two digits, hours are not.
  CoreHooks::GetLang1.Install([](const std::string& k) { return k == "time_format" ? "{0}小时{1}分" : k; });
  CoreHooks::GetAutoLang.Install([](const std::string& k) { return k == "周三" ? "星期三" : k; });
  EXPECT_EQ(TimeTool::GetFormatTime(3660), "1小时01分");
  EXPECT_EQ(TimeTool::GetFormatTime(7200 + 35 * 60), "2小时35分");
  EXPECT_EQ(TimeTool::GetCNWeek(3), "星期三");
  // Valid weekdays are 0 (Sunday) to 6.
  EXPECT_THROW(TimeTool::GetCNWeek(7), std::out_of_range);
}

}  // namespace
