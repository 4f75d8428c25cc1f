#pragma once
// The duel's numbers: the made-up opponent (power, quality rolls, critical chance, attack
// speed, win rate), the tug-of-war bar and the opponent's figures on the result screen. All
// arithmetic is single precision in the written order; every draw goes through the shared
// generator (whole numbers in [a, b] as Range(a, b + 1), reals as Range(a, b)).
#include <cstdint>
#include <string>

namespace duel_rules {

// A whole number in [a, b], both ends included.
int RangeIncl(int a, int b);

// The opponent's power per hit: (k + 1) x P x (r x 0.01 + 1) with r drawn in [down, up],
// then x (1 - offset x 0.01) on a losing streak; truncated into 32 bits, saturating.
int32_t EnemyPower(int64_t heroPower, float artifactBonus, int harmDown, int harmUp, bool consolation, int offsetHarm);

// The opponent's quality from the hero's (1..6): never Red; one draw except at the ends.
int RollQuality(int heroQuality, bool opponentWeaker);

struct Shown {
  float used = 0;   // the clamped value the fight uses
  float shown = 0;  // the table value of a neighbouring level shown for it
};

// The opponent's critical chance against the hero's `c` (level `lv`); `artifactAdd` is the
// artifacts' critical bonus added to the shown value.
Shown EnemyCritical(float c, int lv, float down, float up, bool consolation, int offsetCritical, float artifactAdd);

// The opponent's attack speed against the hero's normal rate `s` (qi level `lv`); `artifactAdd`
// is the artifacts' whole-number speed bonus added to the shown value.
Shown EnemyAtkSpeed(float s, int lv, int down, int up, bool consolation, int offsetSpeed, int artifactAdd);

// The opponent's shown win rate in percent: the hero's ratio (0..1) x 100 plus a real offset in
// [down, up], clamped to [0, 100].
float EnemyWinRatio(float heroRatio, float down, float up);

// The hero's share of the bar, 0..1, from the two damage totals.
float BarShare(int64_t me, int64_t enemy);

// The opponent's figures on the result screen: the win count n = w + x with x in [lo, up]
// (lo = `downLimit` when the hero won, 1 when the hero lost), and the shown rate.
int OpponentWinCnt(int heroWinCnt, bool heroWon, int downLimit, int upLimit);
float OpponentWinRatio(int n, float enemyWinRatio, bool heroWon);

// A number with one decimal, "." whatever the locale.
std::string OneDecimal(float v);

}  // namespace duel_rules
