// The rank texts of every ranking screen and the claim windows of the weekly rewards.
#include <gtest/gtest.h>

#include <vector>

#include "panels/common/RankRewardWindow.h"
#include "panels/common/RankText.h"

namespace {

// Row and Capped print ranks up to 9999 and turn anything above into "9999+", while Uncapped
// prints 12000 in full. PlatformList changes over much earlier: 99 is printed, but 100 already
// reads "999+". Rank 0 means no place and takes the style's over-the-cap text, even in Uncapped,
// which has no cap of its own.
TEST(RankTexts, EachStyleCapsAndReadsNoPlaceItsOwnWay) {
  struct Case {
    RankTextStyle style;
    int64_t rank;
    const char* text;
  };
  const std::vector<Case> cases = {
      {RankTextStyle::Row, 4, "4"},           {RankTextStyle::Row, 9999, "9999"},
      {RankTextStyle::Row, 10000, "9999+"},   {RankTextStyle::Row, 0, "9999+"},
      {RankTextStyle::Row, -3, "9999+"},      {RankTextStyle::Uncapped, 12000, "12000"},
      {RankTextStyle::Uncapped, 0, "9999+"},  {RankTextStyle::Capped, 9999, "9999"},
      {RankTextStyle::Capped, 12000, "9999+"}, {RankTextStyle::Capped, 0, "9999+"},
      {RankTextStyle::PlatformList, 99, "99"}, {RankTextStyle::PlatformList, 100, "999+"},
      {RankTextStyle::PlatformList, 999, "999+"}, {RankTextStyle::PlatformList, 0, "999+"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rank);
    EXPECT_EQ(rank_text::Text(c.rank, c.style), c.text);
  }
  for (int64_t r : {1, 2, 3}) {
    EXPECT_TRUE(rank_text::HasBadge(r));
    EXPECT_EQ(rank_text::BadgeSprite(r), "Atlas/ui_common.spriteatlas[rank" + std::to_string(r) + "].sprite");
  }
  // 4 is the first place past the badges; 0 and -1 guard against a test that only asks for ranks
  // below 4.
  for (int64_t r : {0, 4, -1}) EXPECT_FALSE(rank_text::HasBadge(r));
}

// Hours do not roll over into days, so 49 h 5 min stays "49:05:00". Two digits are a minimum width
// and not a limit, as 164 hours shows.
TEST(RankTexts, CountdownsCountHoursInTotalWithTwoDigitFields) {
  EXPECT_EQ(reward_window::FormatReleaseTime(49 * 3600 + 5 * 60), "49:05:00");
  EXPECT_EQ(reward_window::FormatReleaseTime(30), "00:00:30");
  EXPECT_EQ(reward_window::FormatReleaseTime(164 * 3600), "164:00:00");
  EXPECT_EQ(reward_window::FormatReleaseTime(0), "00:00:00");
}

// 2026-12-28 00:00 on the game clock, a Monday; days of that week by their weekday.
constexpr int64_t kMonday = 1798416000;
constexpr int64_t kH = 3600;
// Weekday 1 is the Monday itself and 0 is the Sunday before it, so At(0, 12 * kH) lies twelve
// hours before kMonday.
constexpr int64_t At(int weekday, int64_t sinceMidnight) { return kMonday + (weekday - 1) * 86400 + sinceMidnight; }

// The duration is counted from midnight of the reward day and not from the opening hour: 50400
// closes a 10:00 window at 14:00. Inside the window the release time runs to the close, outside it
// to the next opening. The close itself is already outside, so Monday 14:00 waits 168 - 4 = 164
// hours. A reward day of 7 is not read as Sunday here.
TEST(RewardWindows, TheWorldWindowRunsFromTheClockHourToItsCloseOnTheRewardDay) {
  struct Case {
    const char* what;
    int64_t now;
    int week, clock;
    int64_t duration;
    bool in;
    int64_t release;
  };
  const std::vector<Case> cases = {
      {"Tuesday 19:00, day 2 at 20", At(2, 19 * kH), 2, 20, 86400, false, 1 * kH},
      {"Tuesday 20:00, day 2 at 20", At(2, 20 * kH), 2, 20, 86400, true, 4 * kH},
      {"Wednesday 10:00 waits for next Tuesday 20:00", At(3, 10 * kH), 2, 20, 86400, false, 6 * 24 * kH + 10 * kH},
      {"Monday 13:59:30 before the close", At(1, 14 * kH - 30), 1, 10, 50400, true, 30},
      {"Monday 14:00 at the close: a week on", At(1, 14 * kH), 1, 10, 50400, false, 164 * kH},
      {"Monday 20:00 past the close", At(1, 20 * kH), 1, 10, 50400, false, 158 * kH},
      {"Monday 09:00 before the opening", At(1, 9 * kH), 1, 10, 50400, false, 1 * kH},
      {"Sunday waits for Monday", At(0, 12 * kH), 1, 10, 50400, false, 22 * kH},
      {"a reward day of 7 never comes", At(0, 12 * kH), 7, 10, 50400, false, 7 * 24 * kH - 2 * kH},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const RewardWindow w = reward_window::World(c.now, c.week, c.clock, c.duration);
    EXPECT_EQ(w.inWindow, c.in);
    EXPECT_EQ(w.releaseTime, c.release);
  }
}

// These windows open at midnight, so Monday 10:00 waits 14 hours to the end of the day and 24 more
// for Wednesday, 38 in all. Unlike the world window, a reward day of 7 matches weekday 0.
TEST(RewardWindows, TheWholeDayWindowsCountToTheNextMidnightOrTheRewardDay) {
  struct Case {
    int day, week;
    bool in;
    int64_t release;
  };
  // Each at 10:00 of its day.
  const std::vector<Case> cases = {
      {0, 7, true, 14 * kH},   // 7 is Sunday
      {1, 3, false, 38 * kH},  // Monday waits for Wednesday
      {4, 1, false, 86 * kH},  // Thursday waits for next Monday
      {1, 1, true, 14 * kH},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.day * 10 + c.week);
    const RewardWindow w = reward_window::WholeDay(At(c.day, 10 * kH), c.week);
    EXPECT_EQ(w.inWindow, c.in);
    EXPECT_EQ(w.releaseTime, c.release);
  }
}

}  // namespace
