/*
 * Checks the readers behind the trial: which boss is open on a weekday, what its table row holds,
 * the bonus for a number of full clears, and the dialogue lines. The tests read the fixture's
 * tables through Get, and one test puts in small tables of its own with Load to reach ties and an
 * empty rota. Weekdays count from 0 for Sunday to 6 for Saturday. Much of what is checked is the
 * answer for an unknown boss or count, which differs from method to method.
 */
#include "config/ShiLianAllPassAddHelper.h"
#include "config/ShiLianBossHelper.h"
#include "config/ShiLianDialogHelper.h"
#include "LookupFixture.h"

using TrialTables = LookupTables;

namespace {
// Writes just the two members the rota search needs; the other columns keep their zero values. The
// comma goes before each row but the first, so an empty list also gives valid JSON.
std::string Bosses(const std::vector<std::pair<int, int>>& idAndWeek) {
  std::string rows;
  for (auto [id, week] : idAndWeek)
    rows += (rows.empty() ? "" : ",") + std::string(R"({"boss_id": )") + std::to_string(id) +
            R"(, "open_week": )" + std::to_string(week) + "}";
  return R"({"root": [)" + rows + "]}";
}
}  // namespace

TEST_F(TrialTables, TheBossOfEachWeekday) {
  auto& b = Get<ShiLianBossHelper>();  // 10010 Monday, 20010 Wednesday, 30010 Saturday
  // A day without a boss of its own shows the next one to open. Sunday 0 looks ahead to Monday's
  // 10010, and Thursday 4 to Saturday's 30010.
  const int expected[7] = {10010, 10010, 20010, 20010, 30010, 30010, 30010};
  for (int week = 0; week < 7; ++week) EXPECT_EQ(b.GetBossId(week), expected[week]) << week;
  struct Case {
    int week, boss;
  };
  // Rewards belong to the boss of the day before: Sunday 0 goes back to Saturday's 30010 and
  // Tuesday 2 to Monday's 10010. On a day that follows no boss day the answer is -1.
  for (Case c : std::vector<Case>{{0, 30010}, {2, 10010}, {4, 20010}, {3, -1}, {1, -1}})
    EXPECT_EQ(b.GetRewardBossId(c.week), c.boss) << c.week;
}

TEST_F(TrialTables, TheNearestUpcomingBossAndTies) {
  Load({{"shi_lian_boss_cf.json", Bosses({{1, 1}, {2, 2}})}});
  EXPECT_EQ(Get<ShiLianBossHelper>().GetBossId(6), 1);  // Monday is 2 days ahead, Tuesday 3
  // Bosses 7 and 8 both open on weekday 4, and the earlier row wins on the day itself, on the day
  // before and for the reward on day 5. Boss 9 on weekday 2 is already past on day 3 and must not
  // be chosen.
  Load({{"shi_lian_boss_cf.json", Bosses({{7, 4}, {8, 4}, {9, 2}})}});
  EXPECT_EQ(Get<ShiLianBossHelper>().GetBossId(4), 7);
  EXPECT_EQ(Get<ShiLianBossHelper>().GetBossId(3), 7);
  EXPECT_EQ(Get<ShiLianBossHelper>().GetRewardBossId(5), 7);
  Load({{"shi_lian_boss_cf.json", R"({"root": []})"}});
  // With no rows the search answers 0 and does not throw.
  EXPECT_EQ(Get<ShiLianBossHelper>().GetBossId(3), 0);
}

// An unknown boss is met in three ways: the time limit and head icon fall back to the first row,
// the name and description are empty, and the background path and open week throw. Callers may
// depend on each of them, so they should not be made alike without checking.
TEST_F(TrialTables, BossLookupsOfAnUnknownBoss) {
  auto& b = Get<ShiLianBossHelper>();
  EXPECT_EQ(b.GetLimitTime(20010), 90);
  EXPECT_EQ(b.GetLimitTime(999), 60);  // the first row's
  EXPECT_EQ(b.GetHeadIcon(999), "h1");
  EXPECT_EQ(b.GetName(999), "");
  EXPECT_EQ(b.GetDesc(999), "");
  EXPECT_EQ(b.GetName(20010), "枪尊");
  EXPECT_THROW(b.GetBGPath(999), MissingRowError);
  EXPECT_THROW(b.GetOpenWeek(999), MissingRowError);
  EXPECT_EQ(b.GetBangType(20010), EZJShiLianBangType::QiangZun);
  EXPECT_EQ(b.GetWeaponType(30010), EWeaponType::Dao);
  // The config index is a position counted from 0, so 2 is the third and last boss and 3 is
  // already out of range.
  EXPECT_EQ(b.GetBossIdByConfigIndex(2), 30010);
  EXPECT_THROW(b.GetBossIdByConfigIndex(3), MissingRowError);
}

TEST_F(TrialTables, TheFullClearRowForACount) {
  auto& a = Get<ShiLianAllPassAddHelper>();  // boss 10010: 2500, 5000, 7500
  struct Case {
    int cnt;
    float ratio;
    int extra;
  };
  // Below one clear no row applies: the row of zeros.
  for (Case c : std::vector<Case>{{0, 0.0f, 0}, {-2, 0.0f, 0}, {1, 0.25f, 1}, {3, 0.75f, 3}, {10, 0.75f, 3}}) {
    EXPECT_FLOAT_EQ(a.GetHurtAddRatio(c.cnt, 10010), c.ratio) << c.cnt;
    EXPECT_EQ(a.GetExtraAdd(c.cnt, 10010), c.extra) << c.cnt;
    EXPECT_EQ(a.GetConfig(c.cnt, 10010).extra_add, c.extra) << c.cnt;
  }
  // The value for display is a percentage: the same 2500 that gives a ratio of 0.25 shows as 25.
  EXPECT_FLOAT_EQ(a.GetHurtAddRatioShow(1, 10010), 25.0f);
  EXPECT_EQ(a.GetRewardItem(2, 10010), 9);
  // A boss_id of 0 shows that this is the row of zeros and not the first row of boss 10010.
  EXPECT_EQ(a.GetConfig(0, 10010).boss_id, 0);
  // A boss without rows: zeros.
  EXPECT_EQ(a.GetConfig(3, 20010).hurt_add_ratio, 0);
  EXPECT_FLOAT_EQ(a.GetHurtAddRatioShow(3, 20010), 0.0f);
  EXPECT_EQ(a.GetRewardItem(3, 20010), 0);
}

TEST_F(TrialTables, DialogueLines) {
  auto& d = Get<ShiLianDialogHelper>();
  EXPECT_EQ(DrawMany<std::string>([&] { return d.GetDialog(1); }), std::set<std::string>{"来者何人"});
  // The line is drawn at random, so many draws are gathered into a set. Both lines must turn up
  // and no others.
  EXPECT_EQ(DrawMany<std::string>([&] { return d.GetDialog(2); }), (std::set<std::string>{"再来", "有点意思"}));
  EXPECT_EQ(d.GetDialog(9), "");
}
