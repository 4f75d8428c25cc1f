/*
 * Checks the helpers that read the fight tables: levels, enemies, critical ratios and the ratios
 * by day. The tests pin how each one finds its row, by id or by position, and what happens at the
 * ends of the range, where some lookups throw and others fall back to the row itself.
 */
#include "config/CriticalHelper.h"
#include "config/HpRatioHelper.h"
#include "config/LevelEnemyHelper.h"
#include "config/LevelHelper.h"
#include "LookupFixture.h"

using FightTables = LookupTables;

TEST_F(FightTables, TheLastLevelIsTheParameterNotTheRowCount) {
  auto& l = Get<LevelHelper>();  // three rows, "pass_lv_id" 30
  EXPECT_EQ(l.GetLen(), 3);
  EXPECT_FALSE(l.CheckCurLvIsMax(30));
  EXPECT_TRUE(l.CheckCurLvIsMax(31));
  // The next-level check looks one ahead: 30 + 1 is past the limit of 30, while 29 + 1 still lies
  // on it.
  EXPECT_TRUE(l.CheckNextLvIsMax(30));
  EXPECT_FALSE(l.CheckNextLvIsMax(29));
  // These parameters lack "pass_lv_id", and the check then throws instead of falling back on the
  // row count.
  Load({{"canshu_cf.json", R"({"root": [{"key": "default_wuxue_id", "value": "301"}]})"}});
  EXPECT_THROW(Get<LevelHelper>().CheckCurLvIsMax(1), MissingRowError);
}

TEST_F(FightTables, LevelColumnsByOneBasedId) {
  auto& l = Get<LevelHelper>();
  EXPECT_EQ(l.GetXiaoGuai(2), 20);
  EXPECT_EQ(l.GetBoss(3), 103);
  EXPECT_EQ(l.GetMaxCatchCnt(1), 5);
  EXPECT_EQ(l.GetRewardCnt(2), 20);
  EXPECT_EQ(l.GetName(1), "第1关");
  for (int id : {0, 4}) EXPECT_THROW(l.GetBoss(id), MissingRowError) << id;
}

TEST_F(FightTables, EnemiesTheLaterRowOfAnIdWinning) {
  auto& e = Get<LevelEnemyHelper>();
  EXPECT_EQ(e.GetHp(11), 20);
  EXPECT_EQ(e.GetName(11), "野猪");
  EXPECT_EQ(e.GetRewardCnt(12), 5000000000);  // 64-bit
  EXPECT_FLOAT_EQ(e.GetJianDefendValue(12), 0.25f);
  EXPECT_FLOAT_EQ(e.GetDaoDefendValue(12), 0.01f);
  EXPECT_FLOAT_EQ(e.GetQiangDefendValue(12), 1.0f);
  EXPECT_EQ(e.GetEnemyType(12), EEnemyType::Boss);
  EXPECT_EQ(e.GetYuQiEXP(12), 20);
  EXPECT_TRUE(e.ContainEnemy(12));
  EXPECT_FALSE(e.ContainEnemy(13));
  EXPECT_THROW(e.GetHp(13), MissingRowError);
  LevelEnemyConfig copy = e.GetConfig(12);
  // Changing a caller's copy must leave the stored row at 60.
  copy.limit_time = 1;
  EXPECT_EQ(e.GetConfig(12).limit_time, 60);
}

// Ratios are shown in tenths: 1234 becomes 123.4, then 123, then 12.3. The other rows tell the
// rounding modes apart: half up would show 1225 as 12.3, and exact arithmetic would take 1235 as
// the tie 123.5 and show 12.4.
TEST_F(FightTables, CriticalShowNumberRoundsHalfToEvenInSinglePrecision) {
  auto& c = Get<CriticalHelper>();
  // critical_ratio 1234, 1225, 1255, 1235
  EXPECT_FLOAT_EQ(c.GetCriticalShowNumber(1), 12.3f);
  EXPECT_FLOAT_EQ(c.GetCriticalShowNumber(2), 12.2f);  // 122.5 -> 122
  EXPECT_FLOAT_EQ(c.GetCriticalShowNumber(3), 12.6f);  // 125.5 -> 126
  EXPECT_FLOAT_EQ(c.GetCriticalShowNumber(4), 12.3f);  // 1235 x 0.01 lies just below 12.35
  EXPECT_THROW(c.GetCriticalShowNumber(5), MissingRowError);
}

TEST_F(FightTables, CriticalLevelsAndTheirNeighbours) {
  auto& c = Get<CriticalHelper>();
  EXPECT_FLOAT_EQ(c.GetCriticalRatio(1), 0.1234f);
  EXPECT_DOUBLE_EQ(c.GetPromoteRatio(1), 0.5);
  EXPECT_DOUBLE_EQ(c.GetPromoteRatio(2), 1e-8);
  EXPECT_TRUE(c.CheckMax(4));
  EXPECT_FALSE(c.CheckMax(3));
  // The neighbours stop at the ends: level 1 has none in front and level 4 none after it, so each
  // answers with its own ratio.
  EXPECT_FLOAT_EQ(c.GetFrontAtkSpeed(1), c.GetCriticalRatio(1));
  EXPECT_FLOAT_EQ(c.GetFrontAtkSpeed(3), c.GetCriticalRatio(2));
  EXPECT_FLOAT_EQ(c.GetNextAtkSpeed(1), c.GetCriticalRatio(2));
  EXPECT_FLOAT_EQ(c.GetNextAtkSpeed(4), c.GetCriticalRatio(4));
}

TEST_F(FightTables, HpRatioByRowPositionNotByTheWeekColumn) {
  // Positions 0 to 6 are valid, and a search by the week column would not take row 0 for day 0.
  auto& h = Get<HpRatioHelper>();  // row 0 holds week 3
  EXPECT_FLOAT_EQ(h.GetRatio(0), 0.5f);
  EXPECT_FLOAT_EQ(h.GetRatio(6), 0.25f);
  for (int day : {-1, 7}) EXPECT_THROW(h.GetRatio(day), MissingRowError) << day;
}
