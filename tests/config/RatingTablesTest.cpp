/*
 * Checks the tables that rate a level run by time and by power, and those for sign-in days,
 * invitation stages and automatic attack levels. Each test reads its helper from the registry that
 * the fixture has just filled, so the numbers follow the fixture's tables. The tests pin down what
 * happens outside a table's range, which differs from lookup to lookup: the nearest row, a zero
 * value or `MissingRowError`.
 */
#include "config/PassLvPowerPingJiaHelper.h"
#include "config/PassLvTimePingJiaHelper.h"
#include "config/QitianqiandaoHelper.h"
#include "config/YaoQingRewardHelper.h"
#include "config/YuQiHelper.h"
#include "LookupFixture.h"

using RatingTables = LookupTables;

TEST_F(RatingTables, RatingBands) {
  auto& t = Get<PassLvTimePingJiaHelper>();  // 60, 120, 300
  struct Case {
    int64_t time;
    int id;
  };
  // Upper bounds are inclusive: 60 is still band 1 and 61 is band 2. A time above 300 keeps the
  // last band.
  for (Case c : std::vector<Case>{{0, 1}, {60, 1}, {61, 2}, {300, 3}, {1000, 3}}) EXPECT_EQ(t.GetConfigIdWithTime(c.time), c.id) << c.time;
  EXPECT_EQ(t.GetPingJia(2), "评2");
  EXPECT_EQ(t.GetXingCnt(1), 3);
  EXPECT_THROW(t.GetQuality(4), MissingRowError);
  auto& p = Get<PassLvPowerPingJiaHelper>();  // up to 1000, 100000, 2147483647
  EXPECT_EQ(p.GetConfigIdWithPower(1000), 1);
  // Cut to a signed 32-bit integer this would become -1294967296 and fall into band 1.
  EXPECT_EQ(p.GetConfigIdWithPower(3000000000LL), 3);  // beyond 32 bits
  Load({{"pass_lv_time_pingjia_cf.json", R"({"root": []})"}});
  // An empty table gives id 0 here and does not throw. The helper is fetched again because the
  // tables were reloaded.
  EXPECT_EQ(Get<PassLvTimePingJiaHelper>().GetConfigIdWithTime(5), 0);
}

TEST_F(RatingTables, SignInLoops) {
  auto& s = Get<QitianqiandaoHelper>();  // loops 0 and 1, three days each
  EXPECT_EQ(s.GetNextLoopId(0), 1);
  // The last loop follows itself, so sign-in can go on without end.
  EXPECT_EQ(s.GetNextLoopId(1), 1);
  // The arguments are the day, counted from 1, and then the loop, counted from 0.
  EXPECT_EQ(s.GetAwardCnt1(2, 1), 201);
  EXPECT_EQ(s.GetAwardId2(3, 0), 13);
  EXPECT_EQ(s.GetAwardCnt2(3, 0), 3);
  EXPECT_EQ(s.GetName(3, 0), "第3天");
  EXPECT_THROW(s.GetAwardId1(4, 0), MissingRowError);
  EXPECT_THROW(s.GetAwardId1(0, 0), MissingRowError);
  EXPECT_THROW(s.GetAwardId1(1, 2), MissingRowError);
}

TEST_F(RatingTables, InvitationStages) {
  auto& y = Get<YaoQingRewardHelper>();  // three stages
  // Stages outside 1 to 3 give a config of zeros, but `GetNeedProcess` throws for them.
  EXPECT_EQ(y.GetConfig(0).item_id1, 0);
  EXPECT_EQ(y.GetConfig(4).item_count1, 0);
  EXPECT_EQ(y.GetConfig(2).item_count1, 20);
  EXPECT_TRUE(y.isMax(3));
  EXPECT_FALSE(y.isMax(2));
  EXPECT_EQ(y.GetNeedProcess(2), 2);
  EXPECT_THROW(y.GetNeedProcess(4), MissingRowError);
}

TEST_F(RatingTables, AutomaticAttackLevels) {
  auto& q = Get<YuQiHelper>();  // ten levels, speed 1 + 0.5 (lv - 1)
  // The top level answers the largest 32-bit integer as its need.
  EXPECT_EQ(q.GetNextNeedExp(10), 2147483647);
  EXPECT_EQ(q.GetNextNeedExp(1), 20);
  EXPECT_TRUE(q.CheckIsMaxLv(10));
  EXPECT_FALSE(q.CheckIsMaxLv(9));
  // Both neighbours stop at the ends: after level 10 comes 10 again, 1 + 0.5 x 9 = 5.5, and before
  // level 1 comes 1. After level 3 comes level 4 with 1 + 0.5 x 3 = 2.5.
  EXPECT_FLOAT_EQ(q.GetNextAtkSpeed(10), 5.5f);
  EXPECT_FLOAT_EQ(q.GetNextAtkSpeed(3), 2.5f);
  EXPECT_FLOAT_EQ(q.GetFrontAtkSpeed(1), 1.0f);
  EXPECT_FLOAT_EQ(q.GetFrontAtkSpeed(2), 1.0f);
  EXPECT_FLOAT_EQ(q.GetMaxAtkSpeed(3), 5.0f);
  for (int lv : {0, -1}) {
    EXPECT_THROW(q.GetAtkSpeed(lv), MissingRowError) << lv;
    EXPECT_THROW(q.GetMaxAtkSpeed(lv), MissingRowError) << lv;
    EXPECT_THROW(q.GetFrontAtkSpeed(lv), MissingRowError) << lv;
  }
}
