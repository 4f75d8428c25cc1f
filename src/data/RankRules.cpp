/*
 * Turns the game clock into calendar midnights for weekly periods and pays out reward pairs. The
 * midnight functions all start from the clock's date and go through MidnightIn, so two results for
 * the same day are equal and callers may compare them with == as well as by order.
 */
#include "data/RankRules.h"

#include <gmpxx.h>

#include "core/GlobalFunc.h"
#include "core/PlatformMgr.h"
#include "core/TimeTool.h"
#include "data/Currency.h"
#include "data/PlayerData.h"

namespace {
constexpr int kLastCurrencyId = 17;

// The midnight `days` after today's, counted on the calendar of the game clock.
int64_t MidnightIn(int days) {
  return TimeTool::ConvertDateTimeToUtc_10(PlatformMgr::NowTime().Date().AddDays(days));
}
}  // namespace

int RankRules::RewardWeekday(int parameter) { return parameter >= 7 ? 0 : parameter; }

int64_t RankRules::NowSeconds() { return TimeTool::ConvertDateTimeToUtc_10(PlatformMgr::NowTime()); }

int64_t RankRules::TodayMidnight() { return MidnightIn(0); }

bool RankRules::IsRewardDay(int rewardWeekday) { return PlatformMgr::NowTime().DayOfWeek() == rewardWeekday; }

int64_t RankRules::ComingRewardMidnight(int rewardWeekday) {
  const int today = PlatformMgr::NowTime().DayOfWeek();
  // The second % keeps the distance within 0 to 6 when the weekday lies earlier in the week. From
  // Friday (5) to Sunday (0): -5 % 7 is -5, plus 7 is 2, so two days ahead.
  return MidnightIn(((rewardWeekday - today) % 7 + 7) % 7);
}

int64_t RankRules::NextPeriodEnd(int rewardWeekday) {
  const int today = PlatformMgr::NowTime().DayOfWeek();
  const int ahead = ((rewardWeekday - today) % 7 + 7) % 7;
  return MidnightIn(ahead == 0 ? 7 : ahead);
}

void RankRules::ShowPz(int itemId, int64_t count) {
  if (itemId > kLastCurrencyId) GlobalFunc::ShowGetItemPz(itemId, static_cast<int32_t>(count));
  else GlobalFunc::ShowGetCurrencyPz(itemId, mpz_class(static_cast<long>(count)), true);
}

void RankRules::PayPairs(const std::array<std::pair<int, int>, 5>& pairs) {
  Currency& currency = PlayerData::GetCurrency();
  for (const auto& [id, count] : pairs) {
    if (id <= 0) continue;
    currency.AddValue(id, count, true);
    ShowPz(id, count);
  }
}
