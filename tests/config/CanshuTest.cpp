/*
 * Checks the parameter table, whose rows pair a key with a value text, and the getters that turn
 * those texts into numbers. The getters are first compared with the complete fixture, then small
 * tables built by WithCanshu cover repeated keys, missing keys and unreadable values, and last the
 * two parse functions are tried on single texts. LoadConfigTables has to run before HelperMgr::Get
 * hands out the helper. Loading succeeds even when keys are missing or values unreadable; the
 * error comes when the parameter is read.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <functional>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "config/CanshuHelper.h"
#include "config/HelperMgr.h"
#include "support/config/ConfigFixture.h"
#include "support/Harness.h"

using testing_support::FixtureTables;
using testing_support::LoadConfigTables;

namespace {
// Hides whether a getter returns int or float, so both kinds fit in one list. A double holds each
// 32-bit int and each float exactly, which allows comparison by equality.
struct Getter {
  std::function<double(const CanshuHelper&)> read;
  bool isFloat;
};

// Deduces the return type from the member pointer, so isFloat follows the getter's declaration and
// cannot drift from it. A getter of another type stops the build at the static_assert.
template <typename R>
Getter Read(R (CanshuHelper::*getter)() const) {
  static_assert(std::is_same_v<R, int> || std::is_same_v<R, float>);
  return {[getter](const CanshuHelper& h) { return static_cast<double>((h.*getter)()); }, std::is_same_v<R, float>};
}

// Replaces the parameter table alone and keeps the other tables of the complete fixture. The rows
// are given as JSON objects separated by commas, without the enclosing brackets.
std::map<std::string, std::string> WithCanshu(const std::string& rows) {
  auto tables = FixtureTables("config/complete");
  tables["canshu_cf.json"] = "{\"root\":[" + rows + "]}";
  return tables;
}
}  // namespace

TEST(Canshu, EveryGetterReadsItsOwnKeyAsItsType) {
  auto tables = FixtureTables("config/complete");
  ASSERT_TRUE(LoadConfigTables(tables));
  std::map<std::string, std::string> values;
  // The expected texts are read straight from the fixture's JSON, not through the helper, so a
  // getter bound to the wrong key shows up as a different value.
  nlohmann::json canshu = nlohmann::json::parse(tables.at("canshu_cf.json"));
  // A repeated key would keep its last row here, whereas the helper keeps the first, so this
  // fixture must hold each key once.
  for (auto& row : canshu["root"])
    values[row["key"].get<std::string>()] = row["value"].get<std::string>();

  // Pairs each key with its getter by hand, since the names do not always match:
  // duijue_rand_critical_harm_up_limit belongs to GetDuiJueRandCriticalUpLimit.
  const std::vector<std::pair<std::string, Getter>> getters = {
      {"advert_id", Read(&CanshuHelper::GetAdvertId)},
      {"yu_qi_brust_time", Read(&CanshuHelper::GetYuQiBrustTime)},
      {"critical_harm_num", Read(&CanshuHelper::GetCriticalHarmNum)},
      {"default_weapon_id", Read(&CanshuHelper::GetDefaultWeaponEquipId)},
      {"default_wuxue_id", Read(&CanshuHelper::GetDefaultWuXueId)},
      {"wuxue_max_lv", Read(&CanshuHelper::GetWuXueMaxLv)},
      {"restart_auto_atk_interval", Read(&CanshuHelper::GetRestartAutoAtkInterval)},
      {"refresh_cnt_recover_time", Read(&CanshuHelper::GetRefreshCntRecoverTime)},
      {"refresh_cnt_recover_max", Read(&CanshuHelper::GetRefreshCntRecoverMax)},
      {"refresh_get_shop_cnt", Read(&CanshuHelper::GetRefreshGetShopCnt)},
      {"shop_lock_max_cnt", Read(&CanshuHelper::GetShopLockMaxCnt)},
      {"offline_reward_start_time", Read(&CanshuHelper::GetOfflineRewardStartTime)},
      {"yu_qi_offline_reward_ratio", Read(&CanshuHelper::GetYuQiOfflineRewardRatio)},
      {"offline_reward_time_up_limit", Read(&CanshuHelper::GetOfflineRewardTimeUpLimit)},
      {"ba_fang_lai_cai_reward_num", Read(&CanshuHelper::GetBaFangLaiCaiRewardNum)},
      {"ba_fang_lai_cai_rand_down_limit", Read(&CanshuHelper::GetBaFangLaiCaiDownLimit)},
      {"ba_fang_lai_cai_rand_up_limit", Read(&CanshuHelper::GetBaFangLaiCaiUpLimit)},
      {"yu_qi_unlock_lv", Read(&CanshuHelper::GetYuQiUnlockLv)},
      {"pass_lv_id", Read(&CanshuHelper::GetPassLvId)},
      {"duijue_rand_harm_down_limit", Read(&CanshuHelper::GetDuiJueRandHarmDownLimit)},
      {"duijue_rand_harm_up_limit", Read(&CanshuHelper::GetDuiJueRandHarmUpLimit)},
      {"duijue_rand_critical_down_limit", Read(&CanshuHelper::GetDuiJueRandCriticalDownLimit)},
      {"duijue_rand_critical_harm_up_limit", Read(&CanshuHelper::GetDuiJueRandCriticalUpLimit)},
      {"duijue_rand_atkspeed_down_limit", Read(&CanshuHelper::GetDuiJueRandAtkSpeedDownLimit)},
      {"duijue_rand_atkspeed_up_limit", Read(&CanshuHelper::GetDuiJueRandAtkSpeedUpLimit)},
      {"duijue_rand_win_ratio_down_limit", Read(&CanshuHelper::GetDuiJueRandWinRatioDownLimit)},
      {"duijue_rand_win_ratio_up_limit", Read(&CanshuHelper::GetDuiJueRandWinRatioUpLimit)},
      {"duijue_rand_win_cnt_down_limit", Read(&CanshuHelper::GetDuiJueRandWinCntDownLimit)},
      {"duijue_rand_win_cnt_up_limit", Read(&CanshuHelper::GetDuiJueRandWinCntUpLimit)},
      {"free_duijue_cnt_everyday", Read(&CanshuHelper::GetDuiJueFreeCntEveryday)},
      {"ads_duijue_cnt_everyday", Read(&CanshuHelper::GetDuiJueAdsCntEveryday)},
      {"duijue_win_reward_item_id_everytime", Read(&CanshuHelper::GetDuiJueWinRewardItemId)},
      {"duijue_win_reward_item_cnt_everytime", Read(&CanshuHelper::GetDuiJueWinRewardItemCnt)},
      {"yanwu_huishou_price_percent", Read(&CanshuHelper::GetYanWuHuiShouPricePercent)},
      {"duijue_allow_enter_power", Read(&CanshuHelper::GetDuiJueAllowEnterPower)},
      {"rank_reward_week_time", Read(&CanshuHelper::GetRankRewardWeekTime)},
      {"rank_reward_clock_time", Read(&CanshuHelper::GetRankRewardClockTime)},
      {"rank_reward_can_get_duration", Read(&CanshuHelper::GetRankRewardCanGetTime)},
      {"duijue_continue_fail_cnt_to_baodi", Read(&CanshuHelper::GetDuiJueFailCntToBaoDi)},
      {"duijue_baodi_offset_harm", Read(&CanshuHelper::GetDuiJueBaoDiOffsetHarm)},
      {"duijue_baodi_offset_critical", Read(&CanshuHelper::GetDuiJueBaoDiOffsetCritical)},
      {"duijue_baodi_offset_atkspeed", Read(&CanshuHelper::GetDuiJueBaoDiOffsetAtkSpeed)},
      {"bafang_talent_fanbei_limit", Read(&CanshuHelper::GetBaFangTalentFanBeiLimit)},
      {"shi_li_value", Read(&CanshuHelper::GetShiLiValue)},
      {"shi_lian_window_dialog_show_interval", Read(&CanshuHelper::GetShiLianWindowDialogShowInterval)},
      {"shi_lian_window_dialog_show_duration", Read(&CanshuHelper::GetShiLianWindowDialogShowDuration)},
      {"shi_lian_challenge_dialog_show_interval", Read(&CanshuHelper::GetShiLianChallengeDialogShowInterval)},
      {"shi_lian_challenge_dialog_show_duration", Read(&CanshuHelper::GetShiLianChallengeDialogShowDuration)},
      {"shi_lian_challenge_dazhao_dialog_show_duration", Read(&CanshuHelper::GetShiLianChallengeDaZhaoDialogShowDuration)},
      {"wulin_dahui_reward_week", Read(&CanshuHelper::GetWuLinDaHuiRewardWeek)},
      {"wulin_dahui_reward_duration", Read(&CanshuHelper::GetWuLinDaHuiRewardDuration)},
      {"ling_long_ta_unlock_need_item_id", Read(&CanshuHelper::GetLingLongTaUnlockNeedItemId)},
      {"shili_reward_week", Read(&CanshuHelper::GetShiLiRewardWeek)},
  };
  // Guards against an entry lost from the list; the number has to rise with each getter added to
  // it.
  ASSERT_EQ(getters.size(), 53u);
  const CanshuHelper& h = HelperMgr::Get<CanshuHelper>();
  for (auto& [key, getter] : getters) {
    SCOPED_TRACE(key);
    // Stops here on a missing key, because values[key] below would insert an empty text and
    // compare against 0.
    ASSERT_TRUE(values.count(key)) << "the fixture lacks the key";
    // The float text is read with strtof, not strtod, so that it is rounded as the getter's value
    // is: 0.1 as a float is not the same number as 0.1 as a double.
    double expected = getter.isFloat ? static_cast<double>(std::strtof(values[key].c_str(), nullptr))
                                     : static_cast<double>(std::strtol(values[key].c_str(), nullptr, 10));
    EXPECT_EQ(getter.read(h), expected);
    // Float getters hold the fixture's ".5" values, integer getters whole numbers.
    EXPECT_EQ(getter.isFloat, values[key].find('.') != std::string::npos);
  }
}

TEST(Canshu, TheKeysReadThroughGetValueParseAreIntegers) {
  // Four of these keys have no getter in the list above; default_wuxue_id has one, so both ways of
  // reading it can be compared. The blanks around 30 check that the value is trimmed.
  ASSERT_TRUE(LoadConfigTables(WithCanshu(R"(
    {"key": "default_wuxue_id", "value": "1001"}, {"key": "chan_ye_offline_reward_ratio", "value": "40"},
    {"key": "shop_cnt_show_cd", "value": "2"}, {"key": "shop_ads_cd_time", "value": "60"},
    {"key": "duijue_time_everytime", "value": " 30 "}, {"key": "unread", "value": "x"})")));
  const CanshuHelper& h = HelperMgr::Get<CanshuHelper>();
  EXPECT_EQ(h.GetValueParse("default_wuxue_id"), h.GetDefaultWuXueId());
  EXPECT_EQ(h.GetValueParse("chan_ye_offline_reward_ratio"), 40);
  EXPECT_EQ(h.GetValueParse("duijue_time_everytime"), 30);
  // GetValue returns the raw text, so a value that is no number fails only when it is parsed.
  EXPECT_EQ(h.GetValue("unread"), "x");
  EXPECT_THROW(h.GetValueParse("unread"), ParameterFormatError);
  // The 53 keys with their own getter plus the four read by name: chan_ye_offline_reward_ratio,
  // shop_cnt_show_cd, shop_ads_cd_time and duijue_time_everytime. The "unread" row does not count,
  // as the list does not come from the table.
  EXPECT_EQ(CanshuHelper::ParameterKeys().size(), 57u);
}

TEST(Canshu, TheFirstRowOfARepeatedKeyWins) {
  // A loader that overwrote earlier rows would answer 40.
  ASSERT_TRUE(LoadConfigTables(WithCanshu(R"({"key": "pass_lv_id", "value": "30"}, {"key": "pass_lv_id", "value": "40"})")));
  EXPECT_EQ(HelperMgr::Get<CanshuHelper>().GetPassLvId(), 30);
}

TEST(Canshu, AMissingKeyOrAnUnreadableValueIsAnError) {
  // The table loads although advert_id is missing and both values are unreadable. "1,5" must be an
  // error rather than be read as 1 up to the comma.
  ASSERT_TRUE(LoadConfigTables(WithCanshu(R"({"key": "pass_lv_id", "value": "thirty"}, {"key": "critical_harm_num", "value": "1,5"})")));
  const CanshuHelper& h = HelperMgr::Get<CanshuHelper>();
  EXPECT_THROW(h.GetAdvertId(), MissingRowError);
  EXPECT_THROW(h.GetValue("advert_id"), MissingRowError);
  EXPECT_THROW(h.GetPassLvId(), ParameterFormatError);
  EXPECT_THROW(h.GetCriticalHarmNum(), ParameterFormatError);
  // EXPECT_THROW cannot look at the message, so the exception is caught by hand. The message has
  // to name the key in quotes, which tells whoever edits the table which row to add.
  try {
    h.GetAdvertId();
  } catch (const MissingRowError& e) {
    EXPECT_NE(std::string(e.what()).find("\"advert_id\""), std::string::npos) << e.what();
  }
}

TEST(Canshu, IntegerTexts) {
  struct Case {
    const char* text;
    std::optional<int> value;
  };
  // White space is dropped at both ends but not inside, so "- 3" and "3 4" are refused. Leading
  // zeros do not mean octal: "007" is 7. One step beyond either end of the int range gives no
  // value instead of a wrapped or clamped one. The smallest int is written as -2147483647 - 1
  // because the literal 2147483648 does not fit an int.
  const std::vector<Case> cases = {
      {"30", 30},          {" 30 ", 30},        {"\t30\r\n", 30},     {"+7", 7},
      {"-12", -12},        {"007", 7},          {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},         {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},            {"99999999999999999999", std::nullopt},
      {"", std::nullopt},  {"  ", std::nullopt}, {"1.5", std::nullopt}, {"1e3", std::nullopt},
      {"abc", std::nullopt}, {"+-3", std::nullopt}, {"- 3", std::nullopt}, {"3 4", std::nullopt},
      {"0x10", std::nullopt}, {"１２", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseParameterInt(c.text), c.value) << "\"" << c.text << "\"";
}

TEST(Canshu, DecimalTexts) {
  struct Case {
    const char* text;
    std::optional<float> value;
  };
  // The whole text has to be a plain decimal: "1.5f" and "1.5.2" are refused rather than read up
  // to the first odd character. "inf", "nan" and hexadecimal forms are refused too, though strtof
  // would take them. "1e40" lies beyond the largest float, about 3.4e38, and gives no value
  // instead of infinity.
  const std::vector<Case> cases = {
      {"1.5", 1.5f},       {" 1.5 ", 1.5f},      {"-0.25", -0.25f},    {"+2", 2.0f},
      {"1e3", 1000.0f},    {"2.5E-1", 0.25f},    {".5", 0.5f},         {"5.", 5.0f},
      {"0.1", 0.1f},       {"1,5", std::nullopt}, {"1.5f", std::nullopt}, {"", std::nullopt},
      {"inf", std::nullopt}, {"nan", std::nullopt}, {"-inf", std::nullopt}, {"1e40", std::nullopt},
      {"--1", std::nullopt}, {"1.5.2", std::nullopt}, {"0x1p3", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseParameterFloat(c.text), c.value) << "\"" << c.text << "\"";
}

// A device whose language writes decimals with a comma still reads "1.5" as one and a half.
TEST(Canshu, DecimalTextsIgnoreTheLocale) {
  const char* name = "de_DE.UTF-8";
  // setlocale returns null and changes nothing when the locale is not installed.
  if (!std::setlocale(LC_ALL, name)) {
    // Build the locale into a private folder when the system has none compiled.
    testing_support::TempDir dir;
    // The output name contains a slash, so localedef writes to that folder and needs no rights to
    // the system's locale archive.
    std::string cmd = "localedef -i de_DE -f UTF-8 '" + (dir.path() / name).string() + "' >/dev/null 2>&1";
    if (std::system(cmd.c_str()) == 0) {
      // glibc looks in LOCPATH for locales, so it has to be set before the second attempt.
      setenv("LOCPATH", dir.path().c_str(), 1);
      std::setlocale(LC_ALL, name);
    }
  }
  // With a null name setlocale reports the locale in force. Without the German one the test would
  // pass without proving anything, so it is skipped.
  if (!std::setlocale(LC_ALL, nullptr) || std::string(std::setlocale(LC_ALL, nullptr)) != name)
    GTEST_SKIP() << "no de_DE locale on this machine";
  // Confirms that the comma locale is active: strtod stops at the point and returns 1.
  ASSERT_EQ(std::strtod("1.5", nullptr), 1.0) << "the locale reads a point as the end of the number";

  // The tables are loaded while the German locale is active, so loading is covered as well as
  // reading.
  ASSERT_TRUE(LoadConfigTables(WithCanshu(R"({"key": "critical_harm_num", "value": "1.5"}, {"key": "wuxue_max_lv", "value": " 30 "})")));
  EXPECT_EQ(HelperMgr::Get<CanshuHelper>().GetCriticalHarmNum(), 1.5f);
  EXPECT_EQ(HelperMgr::Get<CanshuHelper>().GetWuXueMaxLv(), 30);
  // The locale belongs to the whole process; going back to "C", in which a C program starts, keeps
  // later tests unaffected.
  std::setlocale(LC_ALL, "C");
}
