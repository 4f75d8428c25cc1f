// The content rules of the rankings' parameters and the region table.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "config/ContentCheck.h"

namespace {
using Files = std::map<std::string, std::string>;
using nlohmann::json;

std::string Table(const json& rows) { return json{{"root", rows}}.dump(); }

std::vector<ContentFailure> FailuresOf(const Files& files, const std::string& rule) {
  std::vector<ContentFailure> found;
  for (auto& f : ContentCheck(files).Run())
    if (f.rule == rule) found.push_back(f);
  return found;
}

std::string Param(const char* key, const char* value) {
  return Table(json::array({{{"key", key}, {"value", value}}}));
}

TEST(RankingContentRules, RewardWeekdaysLieWithinZeroToSeven) {
  struct Case {
    const char* key;
    const char* value;
    bool fails;
  };
  const std::vector<Case> cases = {
      {"rank_reward_week_time", "0", false},   {"rank_reward_week_time", "7", false},
      {"rank_reward_week_time", "8", true},    {"wulin_dahui_reward_week", "-1", true},
      {"wulin_dahui_reward_week", "7", false}, {"shili_reward_week", "6", false},
      {"shili_reward_week", "9", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + c.value);
    auto failures = FailuresOf({{"canshu_cf.json", Param(c.key, c.value)}}, "reward-weekdays");
    ASSERT_EQ(failures.size(), c.fails ? 1u : 0u);
    if (c.fails) {
      EXPECT_EQ(failures[0].file, "canshu_cf.json");
      EXPECT_NE(failures[0].ToString().find(c.key), std::string::npos) << failures[0].ToString();
    }
  }
}

TEST(RankingContentRules, AProvinceNameMayNotBeATextKey) {
  const std::string texts = Table(json::array({{{"key", "北京"}, {"value", "京城"}}, {{"key", "bag_max_tip"}, {"value", "满"}}}));
  const std::string regions = Table(json::array({{{"id", 1}, {"name", "天津"}, {"nick", "津"}},
                                                 {{"id", 2}, {"name", "北京"}, {"nick", "京"}}}));
  auto failures = FailuresOf({{"lang1_cf.json", texts}, {"diqu_cf.json", regions}}, "province-names");
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].file, "diqu_cf.json");
  EXPECT_EQ(failures[0].row, 2);
  // The same names with no such text key pass.
  const std::string otherTexts = Table(json::array({{{"key", "bag_max_tip"}, {"value", "满"}}}));
  EXPECT_TRUE(FailuresOf({{"lang1_cf.json", otherTexts}, {"diqu_cf.json", regions}}, "province-names").empty());
}
}  // namespace
