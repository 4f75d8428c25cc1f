/*
 * Gives typed access to parameters that the table stores as text. A getter calls ReadInt or
 * ReadFloat, which fetches the text through GetValue and parses it strictly; a missing key or a
 * malformed number throws instead of giving a default. The getters and the list returned by
 * ParameterKeys are both generated from the macro lists at the top, so a parameter is added there,
 * with a matching declaration in the class. Nothing parsed is cached: each call looks the key up
 * and parses it again.
 */
#include "config/CanshuHelper.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

// getter, key, type: the one list of the parameters with a getter of their own.
#define CANSHU_GETTERS(X)                                                              \
  X(GetAdvertId, "advert_id", Int)                                                     \
  X(GetYuQiBrustTime, "yu_qi_brust_time", Int)                                         \
  X(GetCriticalHarmNum, "critical_harm_num", Float)                                    \
  X(GetDefaultWeaponEquipId, "default_weapon_id", Int)                                 \
  X(GetDefaultWuXueId, "default_wuxue_id", Int)                                        \
  X(GetWuXueMaxLv, "wuxue_max_lv", Int)                                                \
  X(GetRestartAutoAtkInterval, "restart_auto_atk_interval", Float)                     \
  X(GetRefreshCntRecoverTime, "refresh_cnt_recover_time", Int)                         \
  X(GetRefreshCntRecoverMax, "refresh_cnt_recover_max", Int)                           \
  X(GetRefreshGetShopCnt, "refresh_get_shop_cnt", Int)                                 \
  X(GetShopLockMaxCnt, "shop_lock_max_cnt", Int)                                       \
  X(GetOfflineRewardStartTime, "offline_reward_start_time", Int)                       \
  X(GetYuQiOfflineRewardRatio, "yu_qi_offline_reward_ratio", Int)                      \
  X(GetOfflineRewardTimeUpLimit, "offline_reward_time_up_limit", Int)                  \
  X(GetBaFangLaiCaiRewardNum, "ba_fang_lai_cai_reward_num", Int)                       \
  X(GetBaFangLaiCaiDownLimit, "ba_fang_lai_cai_rand_down_limit", Int)                  \
  X(GetBaFangLaiCaiUpLimit, "ba_fang_lai_cai_rand_up_limit", Int)                      \
  X(GetYuQiUnlockLv, "yu_qi_unlock_lv", Int)                                           \
  X(GetPassLvId, "pass_lv_id", Int)                                                    \
  X(GetDuiJueRandHarmDownLimit, "duijue_rand_harm_down_limit", Int)                    \
  X(GetDuiJueRandHarmUpLimit, "duijue_rand_harm_up_limit", Int)                        \
  X(GetDuiJueRandCriticalDownLimit, "duijue_rand_critical_down_limit", Float)          \
  X(GetDuiJueRandCriticalUpLimit, "duijue_rand_critical_harm_up_limit", Float)         \
  X(GetDuiJueRandAtkSpeedDownLimit, "duijue_rand_atkspeed_down_limit", Int)            \
  X(GetDuiJueRandAtkSpeedUpLimit, "duijue_rand_atkspeed_up_limit", Int)                \
  X(GetDuiJueRandWinRatioDownLimit, "duijue_rand_win_ratio_down_limit", Float)         \
  X(GetDuiJueRandWinRatioUpLimit, "duijue_rand_win_ratio_up_limit", Float)             \
  X(GetDuiJueRandWinCntDownLimit, "duijue_rand_win_cnt_down_limit", Int)               \
  X(GetDuiJueRandWinCntUpLimit, "duijue_rand_win_cnt_up_limit", Int)                   \
  X(GetDuiJueFreeCntEveryday, "free_duijue_cnt_everyday", Int)                         \
  X(GetDuiJueAdsCntEveryday, "ads_duijue_cnt_everyday", Int)                           \
  X(GetDuiJueWinRewardItemId, "duijue_win_reward_item_id_everytime", Int)              \
  X(GetDuiJueWinRewardItemCnt, "duijue_win_reward_item_cnt_everytime", Int)            \
  X(GetYanWuHuiShouPricePercent, "yanwu_huishou_price_percent", Int)                   \
  X(GetDuiJueAllowEnterPower, "duijue_allow_enter_power", Int)                         \
  X(GetRankRewardWeekTime, "rank_reward_week_time", Int)                               \
  X(GetRankRewardClockTime, "rank_reward_clock_time", Int)                             \
  X(GetRankRewardCanGetTime, "rank_reward_can_get_duration", Int)                      \
  X(GetDuiJueFailCntToBaoDi, "duijue_continue_fail_cnt_to_baodi", Int)                 \
  X(GetDuiJueBaoDiOffsetHarm, "duijue_baodi_offset_harm", Int)                         \
  X(GetDuiJueBaoDiOffsetCritical, "duijue_baodi_offset_critical", Int)                 \
  X(GetDuiJueBaoDiOffsetAtkSpeed, "duijue_baodi_offset_atkspeed", Int)                 \
  X(GetBaFangTalentFanBeiLimit, "bafang_talent_fanbei_limit", Int)                     \
  X(GetShiLiValue, "shi_li_value", Int)                                                \
  X(GetShiLianWindowDialogShowInterval, "shi_lian_window_dialog_show_interval", Int)   \
  X(GetShiLianWindowDialogShowDuration, "shi_lian_window_dialog_show_duration", Int)   \
  X(GetShiLianChallengeDialogShowInterval, "shi_lian_challenge_dialog_show_interval", Int) \
  X(GetShiLianChallengeDialogShowDuration, "shi_lian_challenge_dialog_show_duration", Int) \
  X(GetShiLianChallengeDaZhaoDialogShowDuration, "shi_lian_challenge_dazhao_dialog_show_duration", Int) \
  X(GetWuLinDaHuiRewardWeek, "wulin_dahui_reward_week", Int)                           \
  X(GetWuLinDaHuiRewardDuration, "wulin_dahui_reward_duration", Int)                   \
  X(GetLingLongTaUnlockNeedItemId, "ling_long_ta_unlock_need_item_id", Int)            \
  X(GetShiLiRewardWeek, "shili_reward_week", Int)

// Keys the game reads through GetValueParse.
#define CANSHU_PARSE_KEYS(X)              \
  X("chan_ye_offline_reward_ratio")       \
  X("shop_cnt_show_cd")                   \
  X("shop_ads_cd_time")                   \
  X("duijue_time_everytime")

namespace {
// The blanks of number texts: tab, line feed, vertical tab, form feed, carriage return, space.
bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The result is a view into the caller's characters, so it must not outlive them. A text of blanks
// alone becomes empty, which the parsers then refuse.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Splits off one leading sign; answers whether the number is negative.
bool TakeSign(std::string_view& s) {
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    bool negative = s.front() == '-';
    s.remove_prefix(1);
    return negative;
  }
  return false;
}
}  // namespace

// Blanks are allowed only around the whole number: " -12 " gives -12, but "- 12" is refused, since
// the blank after the sign is no digit. The result is empty on any fault, and ReadInt turns that
// into an exception.
std::optional<int> ParseParameterInt(std::string_view text) {
  std::string_view s = Trim(text);
  bool negative = TakeSign(s);
  // This catches empty and blank texts and also a lone "+" or "-", whose sign has already been
  // taken off.
  if (s.empty()) return std::nullopt;
  // Only one sign is removed before this check, so "+-5" fails on its second sign, and "1.0" or
  // "1e3" fails as well.
  for (char c : s)
    if (c < '0' || c > '9') return std::nullopt;
  uint64_t magnitude = 0;
  // The magnitude is read as 64 bits without a sign, and digits beyond even that range give an
  // error code rather than a wrapped value.
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude);
  if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
  // The negative side reaches one further: "-2147483648" has the magnitude 2147483648 and passes,
  // while the same digits without the minus exceed 2147483647 and are refused.
  const uint64_t limit = negative ? uint64_t(std::numeric_limits<int32_t>::max()) + 1 : uint64_t(std::numeric_limits<int32_t>::max());
  if (magnitude > limit) return std::nullopt;
  // Negating in 64 bits matters for the lowest value, whose magnitude doesn't fit into a 32-bit
  // int.
  int64_t v = negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
  return static_cast<int>(v);
}

// Takes the same blanks and single sign as the integer parser. An integer text such as "2" is
// valid here too, and so is ".5".
std::optional<float> ParseParameterFloat(std::string_view text) {
  std::string_view s = Trim(text);
  bool negative = TakeSign(s);
  // from_chars takes a '-' of its own, and words such as "inf"; neither is a decimal number here.
  if (s.empty() || !((s.front() >= '0' && s.front() <= '9') || s.front() == '.')) return std::nullopt;
  float v = 0;
  // The general format also takes an exponent, so "1.5e3" gives 1500. from_chars expects a point
  // whatever the locale, so "1,5" stops at the comma and is refused by the end check.
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
  // A lone "." fails through the error code, as does a value too large for a float, such as
  // "1e99".
  if (ec != std::errc() || ptr != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return negative ? -v : v;
}

std::string CanshuHelper::GetJsonPath() const { return "Config/canshu_cf.json"; }

// Returns a copy of the raw text, untrimmed. An unknown key throws and never gives an empty text,
// so an empty result means that the table holds one.
std::string CanshuHelper::GetValue(const std::string& key) const {
  auto it = _map.find(key);
  if (it == _map.end()) ThrowMissingRow(GetJsonPath(), "key " + LookupKeyText(key));
  return it->second;
}

int CanshuHelper::ReadInt(const char* key) const {
  std::string text = GetValue(key);
  if (auto v = ParseParameterInt(text)) return *v;
  // The message quotes the text as the table holds it, so stray blanks or a wrong decimal sign can
  // be seen in it.
  throw ParameterFormatError("Parameter \"" + std::string(key) + "\" is not an integer: \"" + text + "\"");
}

float CanshuHelper::ReadFloat(const char* key) const {
  std::string text = GetValue(key);
  if (auto v = ParseParameterFloat(text)) return *v;
  throw ParameterFormatError("Parameter \"" + std::string(key) + "\" is not a decimal number: \"" + text + "\"");
}

// Reads integers only. A key used through this method belongs in CANSHU_PARSE_KEYS, or
// ParameterKeys won't report it; nothing here checks that.
int CanshuHelper::GetValueParse(const std::string& key) const { return ReadInt(key.c_str()); }

// The third column of the list is pasted into names, so Int selects CANSHU_TYPE_Int, ReadInt and
// ParameterType::Int. A new type word needs all three counterparts.
#define CANSHU_TYPE_Int int
#define CANSHU_TYPE_Float float
#define CANSHU_DEFINE_GETTER(getter, key, type) \
  CANSHU_TYPE_##type CanshuHelper::getter() const { return Read##type(key); }
// The first entry expands to int CanshuHelper::GetAdvertId() const { return ReadInt("advert_id");
// }. An entry whose getter isn't declared in the class doesn't compile.
CANSHU_GETTERS(CANSHU_DEFINE_GETTER)

const std::vector<ParameterKey>& CanshuHelper::ParameterKeys() {
// The trailing comma belongs to each entry, which lets the two lists stand side by side in one
// initialiser.
#define CANSHU_LIST_GETTER(getter, key, type) {key, ParameterType::type},
#define CANSHU_LIST_PARSE_KEY(key) {key, ParameterType::Int},
  // Built once, on the first call, and kept for the rest of the run, so the returned reference
  // stays valid. The getters' keys come first, in list order, followed by the keys of
  // GetValueParse, which are entered as Int because that method parses integers.
  static const std::vector<ParameterKey> keys = {CANSHU_GETTERS(CANSHU_LIST_GETTER) CANSHU_PARSE_KEYS(CANSHU_LIST_PARSE_KEY)};
  return keys;
}
