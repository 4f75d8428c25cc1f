#pragma once
// What the ranking modules share: the weekly period of the tournament and the regional
// ranking, the gain display of a reward, and paying a band's five reward pairs.
#include <array>
#include <cstdint>
#include <utility>

class RankRules {
 public:
  // The reward weekday a parameter names: 7 or more is Sunday (0), as the reward panels read it.
  static int RewardWeekday(int parameter);
  // Whole seconds since 1970 (UTC) of the game clock's now and of today's midnight.
  static int64_t NowSeconds();
  static int64_t TodayMidnight();
  static bool IsRewardDay(int rewardWeekday);
  // The midnight that starts the reward weekday: today's when today is that day, else the
  // coming one's.
  static int64_t ComingRewardMidnight(int rewardWeekday);
  // The midnight of the first reward weekday strictly after today: a week on when today is
  // the reward day, the coming one otherwise (never past it, even when the week turned).
  static int64_t NextPeriodEnd(int rewardWeekday);

  // A reward shown as a gain: ids up to 17 as a currency, higher ids as an item.
  static void ShowPz(int itemId, int64_t count);
  // Adds every pair whose id is above 0 through the currency module and shows each.
  static void PayPairs(const std::array<std::pair<int, int>, 5>& pairs);

  template <typename Row>
  static std::array<std::pair<int, int>, 5> Pairs(const Row& r) {
    return {{{r.reward_item1, r.reward_item_cnt1},
             {r.reward_item2, r.reward_item_cnt2},
             {r.reward_item3, r.reward_item_cnt3},
             {r.reward_item4, r.reward_item_cnt4},
             {r.reward_item5, r.reward_item_cnt5}}};
  }
};
