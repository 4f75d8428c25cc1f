// The duel's numbers with every draw scripted: the opponent's power with its saturation, the
// quality rolls, the critical chance and attack speed with their shown neighbouring levels,
// the win rate, the tug-of-war bar and the opponent's figures on the result screen.
#include <cmath>
#include <limits>

#include "DuelWorld.h"
#include "panels/duel/DuelRules.h"

namespace duel_test {
namespace {

using namespace duel_rules;

// The generator answers this after the draws a case is allowed to make: a rule that draws
// more (or fewer) than its share shows up as a wrong value here.
constexpr float kSentinel = 0.123f;
// Takes one more draw itself, so it is called once per script, after the rule. A rule that drew
// too little leaves a scripted value to be read here; one that drew too much has already swallowed
// the sentinel.
void ExpectDrawsUsedUp() { EXPECT_FLOAT_EQ(engine::Random::value(), kSentinel) << "a draw too many or too few"; }

// The rules are free functions, but the critical and speed rules look up neighbouring levels, so
// the tests need the fixture's configuration.
class DuelRules : public DuelWorld {};

// `bonus` is a fraction and `r` a whole percent. The hero's power has 64 bits and the expected one
// 32, which is where the saturation comes from.
struct PowerCase {
  const char* name;
  int64_t hero;
  float bonus;
  int r;
  bool consolation;
  int32_t expected;
};

// The factors multiply: 1000 * 1.10 * 1.05 = 1155 with the artifact, and 1000 * 1.10 * 0.70 = 770
// with the consolation. 2000000000 * 1.10 is beyond the largest int32_t, so the result stops there
// and does not wrap to a negative power.
TEST_F(DuelRules, TheOpponentsPowerFollowsThePercentDrawTheArtifactAndTheConsolationAndSaturates) {
  const PowerCase cases[] = {
      {"+10 %", 1000, 0, 10, false, 1100},
      {"-10 %", 1000, 0, -10, false, 900},
      {"the artifact's damage bonus", 1000, 0.05f, 10, false, 1155},
      {"the consolation takes 30 % off", 1000, 0, 0, true, 700},
      {"both", 1000, 0, 10, true, 770},
      {"beyond 32 bits stops at the top", 2000000000, 0, 10, false, std::numeric_limits<int32_t>::max()},
      {"far beyond", int64_t{1} << 40, 0, -10, false, std::numeric_limits<int32_t>::max()},
  };
  for (const PowerCase& c : cases) {
    SCOPED_TRACE(c.name);
    Script({Pick(c.r, -10, 10), kSentinel});
    EXPECT_EQ(EnemyPower(c.hero, c.bonus, -10, 10, c.consolation, 30), c.expected);
    ExpectDrawsUsedUp();
  }
}

struct RollCase {
  int hero;
  bool weaker;
  int pick;      // the whole number the draw picks, 0: no draw
  int expected;
};

// A weaker opponent rolls between one below the hero's quality and the hero's own, a stronger one
// between the hero's own and one above. The ends are cut to 1 and 5, and where one value is left
// no draw is made: quality 1 against a weaker gives 1, and quality 5 against a stronger gives 5.
TEST_F(DuelRules, TheQualityRollNeverGivesRedAndDrawsOnlyBetweenTheEnds) {
  const RollCase cases[] = {
      {6, true, 0, 5},  {6, false, 0, 5}, {5, false, 0, 5}, {1, true, 0, 1},
      {1, false, 2, 2}, {1, false, 1, 1}, {3, true, 2, 2},  {3, true, 3, 3},
      {3, false, 4, 4}, {4, false, 5, 5}, {5, true, 4, 4},  {2, true, 1, 1},
  };
  for (const RollCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "hero " << c.hero << (c.weaker ? " against a weaker" : " against a stronger"));
    const int lo = c.weaker ? c.hero - 1 : c.hero;
    // The pick is encoded for the range the rule should use; a rule drawing from another range
    // would turn the same value into another quality.
    if (c.pick) Script({Pick(c.pick, lo, lo + 1), kSentinel});
    else Script({kSentinel});
    EXPECT_EQ(RollQuality(c.hero, c.weaker), c.expected);
    ExpectDrawsUsedUp();
  }
}

// `used` is the chance the fight calculates with, `shown` the one put on the screen. They are
// checked apart because the shown one comes from a level of the table.
struct CriticalCase {
  const char* name;
  float c;
  int lv;
  float up;           // the up limit ("duijue_rand_critical_harm_up_limit"); the down limit is -2000
  std::deque<float> draws;
  bool consolation;
  float used, shown;
};

// The draw is in ten-thousandths of the hero's chance: 0.05 * 1.2 = 0.06, and 0.0525 * 0.8 =
// 0.042. A higher result shows the next level and a lower one the level below, both stopping at
// the table's ends. An equal one takes a coin draw between own and next. The consolation makes
// 0.05 * 0.9 = 0.045, which is lower, so no coin is drawn.
TEST_F(DuelRules, TheOpponentsCriticalChanceIsClampedAndShowsANeighbouringLevel) {
  // The fixture's critical levels: 1 = 0.05, 2 = 0.0525, 3 = 0.0535.
  const CriticalCase cases[] = {
      {"+2000 shows the next level", 0.05f, 1, 2000, {Real(2000, -2000, 2000)}, false, 0.06f, 0.0525f},
      {"-2000 shows the level below (the first is its own)", 0.05f, 1, 2000, {Real(-2000, -2000, 2000)}, false, 0.04f, 0.05f},
      {"-2000 on level 2", 0.0525f, 2, 2000, {Real(-2000, -2000, 2000)}, false, 0.042f, 0.05f},
      {"an up limit of 0 draws no ratio: equal, the coin shows the next level", 0.05f, 1, 0, {Pick(1, 0, 1)}, false, 0.05f, 0.0525f},
      {"an up limit of 0, the coin shows the hero's own level", 0.05f, 1, 0, {Pick(0, 0, 1)}, false, 0.05f, 0.05f},
      {"a draw of 0 is equal too", 0.0525f, 2, 2000, {Real(0, -2000, 2000), Pick(0, 0, 1)}, false, 0.0525f, 0.0525f},
      {"the consolation takes 0.1 off", 0.05f, 1, 0, {}, true, 0.045f, 0.05f},
      {"above 1 stops at 1", 0.9f, 3, 2000, {Real(2000, -2000, 2000)}, false, 1.0f, 0.0535f},
  };
  for (const CriticalCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::deque<float> draws = c.draws;
    // Added to a copy, since the case is const; the sentinel has to be the last value of the
    // script.
    draws.push_back(kSentinel);
    Script(draws);
    const Shown v = EnemyCritical(c.c, c.lv, -2000, c.up, c.consolation, 1000, 0);
    EXPECT_FLOAT_EQ(v.used, c.used);
    EXPECT_FLOAT_EQ(v.shown, c.shown);
    ExpectDrawsUsedUp();
  }
  // The artifacts' critical bonus is added to the shown value only.
  Script({Pick(0, 0, 1)});
  // The coin picks the hero's own level, so the shown value is 0.05 + 0.02 = 0.07 while the fight
  // keeps 0.05.
  const Shown bonus = EnemyCritical(0.05f, 1, -2000, 0, false, 1000, 0.02f);
  EXPECT_FLOAT_EQ(bonus.used, 0.05f);
  EXPECT_FLOAT_EQ(bonus.shown, 0.07f);
}

// The artifact's bonus is a whole number of attacks a second, added to `shown` and not to `used`.
struct SpeedCase {
  const char* name;
  float s;
  int lv;
  std::deque<float> draws;
  bool consolation;
  int artifact;
  float used, shown;
};

// 5 * 1.1 = 5.5 shows level 3, and 12.8 * 1.1 = 14.08 is cut to 13.44 and shows 6, as no higher
// level exists. A hero's speed of 0 is lifted to 3.6. The consolation gives 5 * 0.8 = 4, lower
// than the hero's, so level 1 is shown without a coin. With the artifact the screen shows 6 + 2 =
// 8.
TEST_F(DuelRules, TheOpponentsSpeedIsClampedTo3Point6And13Point44AndShowsANeighbouringQiLevel) {
  // The fixture's qi levels: 1 = 4, 2 = 5, 3 = 6 attacks a second.
  const SpeedCase cases[] = {
      {"+10 % shows the next level", 5, 2, {Pick(10, -10, 10)}, false, 0, 5.5f, 6},
      {"-10 % shows the level below", 5, 2, {Pick(-10, -10, 10)}, false, 0, 4.5f, 4},
      {"0 %: the coin shows the next level", 5, 2, {Pick(0, -10, 10), Pick(1, 0, 1)}, false, 0, 5, 6},
      {"0 %: the coin shows the hero's own level", 5, 2, {Pick(0, -10, 10), Pick(0, 0, 1)}, false, 0, 5, 5},
      {"without the automatic attack: 3.6 whatever the draw", 0, 1, {Pick(10, -10, 10)}, false, 0, 3.6f, 5},
      {"the top clamp", 12.8f, 3, {Pick(10, -10, 10)}, false, 0, 13.44f, 6},
      {"the consolation takes 20 % off", 5, 2, {Pick(0, -10, 10)}, true, 0, 4, 4},
      {"the artifact's whole-number bonus is shown", 5, 2, {Pick(10, -10, 10)}, false, 2, 5.5f, 8},
  };
  for (const SpeedCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::deque<float> draws = c.draws;
    draws.push_back(kSentinel);
    Script(draws);
    const Shown v = EnemyAtkSpeed(c.s, c.lv, -10, 10, c.consolation, 20, c.artifact);
    EXPECT_FLOAT_EQ(v.used, c.used);
    EXPECT_FLOAT_EQ(v.shown, c.shown);
    ExpectDrawsUsedUp();
  }
}

TEST_F(DuelRules, TheOpponentsWinRateIsTheHerosPlusTheOffsetClampedToAPercent) {
  struct Case {
    float hero, offset, expected;
  };
  for (const Case& c : {Case{0, -15, 0}, Case{0, 7.5f, 7.5f}, Case{0, 15, 15}, Case{0.5f, -15, 35}, Case{1, 15, 100},
                        Case{0.95f, 10, 100}}) {
    SCOPED_TRACE(testing::Message() << c.hero << " " << c.offset);
    Script({Real(c.offset, -15, 15), kSentinel});
    EXPECT_NEAR(EnemyWinRatio(c.hero, -15, 15), c.expected, 1e-4);
    ExpectDrawsUsedUp();
  }
}

// The share is the hero's total over twice the opponent's, at most 1: 150 / 200 = 0.75, and 200
// against 100 already fills the bar. An opponent's total of 0 cannot be divided by, so 0 : 0 gives
// the middle and any lead over 0 the full bar.
TEST_F(DuelRules, TheBarIsTheHerosShareMeasuredAgainstTheOpponentsTotal) {
  struct Case {
    int64_t me, enemy;
    float share;
  };
  const Case cases[] = {
      {0, 0, 0.5f},  {7, 0, 1.0f},   {100, 100, 0.5f}, {200, 100, 1.0f}, {1000, 100, 1.0f},
      {0, 100, 0.0f}, {150, 100, 0.75f},
      // Measured against the opponent's total only: a lead and a deficit of the same size do
      // not mirror each other.
      {3, 2, 0.75f}, {2, 3, 1.0f / 3.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.me << " : " << c.enemy);
    EXPECT_FLOAT_EQ(BarShare(c.me, c.enemy), c.share);
  }
}

TEST_F(DuelRules, TheOpponentsResultFiguresStayInTheirRanges) {
  // Win counts: [3, 30] beside a won duel, [1, 30] beside a lost one.
  Script({Pick(3, 3, 30), Pick(30, 3, 30), Pick(1, 1, 30), Pick(30, 1, 30), kSentinel});
  // The four calls share one script, so their order must match the draws: 5 + 3 = 8, 5 + 30 = 35,
  // then 0 + 1 and 0 + 30. A lost duel is given the same bounds but starts its range at 1.
  EXPECT_EQ(OpponentWinCnt(5, true, 3, 30), 8);
  EXPECT_EQ(OpponentWinCnt(5, true, 3, 30), 35);
  EXPECT_EQ(OpponentWinCnt(0, false, 3, 30), 1);
  EXPECT_EQ(OpponentWinCnt(0, false, 3, 30), 30);
  ExpectDrawsUsedUp();

  struct Case {
    const char* name;
    int n;
    float ratio;
    bool won;
    std::deque<float> draws;
    float expected;
  };
  // The draws are raw, 0 for the low end and 1 for the high end. A win takes off between 0.1 and
  // the whole rate; a rate below 0.1 gives 0 but still uses its draw. A defeat adds up to 0.2, so
  // 99.9 would reach 100.1 and is cut to 100.
  const Case cases[] = {
      {"won: lowered by 0.1", 10, 50, true, {0.0f}, 49.9f},
      {"won: lowered to 0 at most", 10, 50, true, {1.0f}, 0},
      {"won with a rate below 0.1: 0", 10, 0.05f, true, {0.0f}, 0},
      {"won with a rate below 0.1, the other end: 0", 10, 0.05f, true, {1.0f}, 0},
      {"lost: raised by 0.2 at most", 10, 50, false, {1.0f}, 50.2f},
      {"lost: raised by nothing", 10, 50, false, {0.0f}, 50},
      {"lost: never above 100", 10, 99.9f, false, {1.0f}, 100},
      {"no win at all: 0 without a draw", 0, 50, false, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::deque<float> draws = c.draws;
    draws.push_back(kSentinel);
    Script(draws);
    // Compared with a small tolerance, because the scaled draw and the sum carry float rounding.
    EXPECT_NEAR(OpponentWinRatio(c.n, c.ratio, c.won), c.expected, 1e-4);
    ExpectDrawsUsedUp();
  }
}

}  // namespace
}  // namespace duel_test
