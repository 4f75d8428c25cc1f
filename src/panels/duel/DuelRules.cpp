/*
 * Computes the made-up opponent, the damage bar and the result figures from plain numbers, with no
 * access to the panel. The opponent functions scale a hero value by a random draw, lower it on a
 * losing streak and clamp it. The critical and speed ones also look up a table value for display.
 */
#include "panels/duel/DuelRules.h"

#include <charconv>
#include <cmath>

#include "config/CriticalHelper.h"
#include "config/HelperMgr.h"
#include "config/YuQiHelper.h"
#include "core/SaturatingTruncate.h"
#include "engine/platform/Random.h"

namespace duel_rules {

int RangeIncl(int a, int b) { return engine::Random::Range(a, b + 1); }

int32_t EnemyPower(int64_t heroPower, float artifactBonus, int harmDown, int harmUp, bool consolation, int offsetHarm) {
  const int r = RangeIncl(harmDown, harmUp);
  // Power 1000, bonus 0.5 and r = -10 give 1.5 x 1000 x 0.9 = 1350; a streak offset of 20 makes it
  // 1080.
  float e = (artifactBonus + 1) * static_cast<float>(heroPower) * (static_cast<float>(r) * 0.01f + 1);
  if (consolation) e = e * (1 - static_cast<float>(offsetHarm) * 0.01f);
  return SaturatingTruncate<int32_t>(e);
}

// A hero quality of 4 gives 3 or 4 for a weaker opponent and 4 or 5 otherwise.
int RollQuality(int q, bool weaker) {
  if (weaker) {
    if (q >= 6) return 5;
    if (q <= 1) return 1;
    return RangeIncl(q - 1, q);
  }
  if (q >= 5) return 5;
  return RangeIncl(q, q + 1);
}

Shown EnemyCritical(float c, int lv, float down, float up, bool consolation, int offsetCritical, float artifactAdd) {
  float a = c;
  // The draw counts in ten-thousandths: 500 turns 0.20 into 0.21. An `up` of 0 skips the draw,
  // whatever `down` is.
  if (up != 0) a = c * (engine::Random::Range(down, up) * 0.0001f + 1);
  if (consolation) a = a * (1 - static_cast<float>(offsetCritical) * 0.0001f);
  Shown out;
  out.used = a < 0 ? 0.0f : a > 1 ? 1.0f : a;
  const auto& table = HelperMgr::Get<CriticalHelper>();
  const float diff = out.used - c;
  float ratio;
  // The shown figure follows the direction of the change, not its size; with no change a coin toss
  // picks the next entry or the hero's own.
  if (std::fabs(static_cast<double>(diff)) > 1e-10)
    ratio = out.used > c ? table.GetNextAtkSpeed(lv) : table.GetFrontAtkSpeed(lv);
  else
    ratio = RangeIncl(0, 1) == 1 ? table.GetNextAtkSpeed(lv) : table.GetCriticalRatio(lv);
  out.shown = ratio + artifactAdd;
  return out;
}

Shown EnemyAtkSpeed(float s, int lv, int down, int up, bool consolation, int offsetSpeed, int artifactAdd) {
  const int r = RangeIncl(down, up);
  float b = s * (static_cast<float>(r) * 0.01f + 1);
  if (consolation) b = b * (1 - static_cast<float>(offsetSpeed) * 0.01f);
  Shown out;
  // A hero rate of 0 stays 0 through the factors and comes out as 3.6.
  out.used = b < 3.6f ? 3.6f : b > 13.44f ? 13.44f : b;
  const auto& table = HelperMgr::Get<YuQiHelper>();
  float speed;
  if (std::fabs(out.used - s) > 0.00001f)
    speed = out.used > s ? table.GetNextAtkSpeed(lv) : table.GetFrontAtkSpeed(lv);
  else
    speed = RangeIncl(0, 1) == 1 ? table.GetNextAtkSpeed(lv) : table.GetAtkSpeed(lv);
  out.shown = speed + static_cast<float>(artifactAdd);
  return out;
}

float EnemyWinRatio(float heroRatio, float down, float up) {
  float v = heroRatio * 100 + engine::Random::Range(down, up);
  if (v < 0) v = 0;
  if (v > 100) v = 100;
  return v;
}

float BarShare(int64_t me, int64_t enemy) {
  const int64_t gap = me - enemy;
  // |M - E| / E in single precision; E = 0 gives an infinite quotient (a full bar when the hero
  // leads) and a negative quotient counts as 0.
  float q = static_cast<float>(gap < 0 ? -gap : gap) / static_cast<float>(enemy);
  // 0 against 0 divides to NaN, which becomes 0 here.
  if (std::isnan(q) || q < 0) q = 0;
  // The bar is full at twice the enemy's damage: 150 against 100 gives q = 0.5, t = 0.25 and a
  // share of 0.75.
  const float t = (q < 1 ? q : 1.0f) * 0.5f;
  if (gap >= 1) return 0.5f + t;
  if (gap == 0) return 0.5f;
  return 0.5f - t;
}

int OpponentWinCnt(int heroWinCnt, bool heroWon, int downLimit, int upLimit) {
  const int x = RangeIncl(heroWon ? downLimit : 1, upLimit);
  return heroWinCnt + x;
}

float OpponentWinRatio(int n, float enemyWinRatio, bool heroWon) {
  if (n < 1) return 0;
  // [0.1, r] with r below 0.1 is drawn all the same (Range takes a > b) and then clamped at 0.
  float v = heroWon ? enemyWinRatio - engine::Random::Range(0.1f, enemyWinRatio)
                    : enemyWinRatio + engine::Random::Range(0.0f, 0.2f);
  if (v < 0) v = 0;
  if (v > 100) v = 100;
  return v;
}

std::string OneDecimal(float v) {
  // The largest float has 39 digits before the point; with sign, point and one decimal that is 42
  // characters.
  char buf[48];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 1);
  return std::string(buf, r.ptr);
}

}  // namespace duel_rules
