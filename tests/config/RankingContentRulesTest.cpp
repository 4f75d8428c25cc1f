// The content rules of the rankings' parameters and the region table.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "config/ContentCheck.h"

namespace {
using Files = std::map<std::string, std::string>;
using nlohmann::json;

std::string Table(const json& rows) { return json{{"root", rows}}.dump(); }

// Each test names its own rule here, because the tables hold just the columns that rule needs and
// other rules may report on them too.
std::vector<ContentFailure> FailuresOf(const Files& files, const std::string& rule) {
  std::vector<ContentFailure> found;
  for (auto& f : ContentCheck(files).Run())
    if (f.rule == rule) found.push_back(f);
  return found;
}

// A parameter table of one row, so one failure at most can come from the value under test.
std::string Param(const char* key, const char* value) {
  return Table(json::array({{{"key", key}, {"value", value}}}));
}

TEST(RankingContentRules, RewardWeekdaysLieWithinZeroToSeven) {
  struct Case {
    const char* key;
    const char* value;
    bool fails;
  };
  // Both ends of the range are tried: 0 and 7 pass, -1 and 8 fail. Three different keys are used
  // because the rule has to cover each of them, not just one.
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
      // The failure must name the key, as that is how a reader finds the parameter in a table of
      // many.
      EXPECT_NE(failures[0].ToString().find(c.key), std::string::npos) << failures[0].ToString();
    }
  }
}

TEST(RankingContentRules, AProvinceNameMayNotBeATextKey) {
  // The first text has a province name as its key, which collides with the second region's name;
  // the other key matches no region.
  const std::string texts = Table(json::array({{{"key", "北京"}, {"value", "京城"}}, {{"key", "bag_max_tip"}, {"value", "满"}}}));
  const std::string regions = Table(json::array({{{"id", 1}, {"name", "天津"}, {"nick", "津"}},
                                                 {{"id", 2}, {"name", "北京"}, {"nick", "京"}}}));
  auto failures = FailuresOf({{"lang1_cf.json", texts}, {"diqu_cf.json", regions}}, "province-names");
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].file, "diqu_cf.json");
  // Rows count from 1. The first region passes because its name is no text key, so only row 2 is
  // reported.
  EXPECT_EQ(failures[0].row, 2);
  // The same names with no such text key pass.
  const std::string otherTexts = Table(json::array({{{"key", "bag_max_tip"}, {"value", "满"}}}));
  EXPECT_TRUE(FailuresOf({{"lang1_cf.json", otherTexts}, {"diqu_cf.json", regions}}, "province-names").empty());
}
}  // namespace

namespace {

TEST(RankingContentRules, ARegionNameIsAPlainText) {
  struct Case {
    const char* name;
    bool fails;
  };
  // Besides the empty name, the failing ones carry markup, a `{0}` placeholder, a leading space or
  // a trailing space; each is otherwise a name that passes.
  const std::vector<Case> cases = {
      {"北京", false}, {"内蒙古", false}, {"", true}, {"<b>北京</b>", true}, {"北京{0}", true}, {" 北京", true}, {"北京 ", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The first row is valid, so a reported row of 2 shows that the rule points at the bad row and
    // not merely at the table.
    const std::string regions = Table(json::array({{{"id", 1}, {"name", "天津"}, {"nick", "津"}},
                                                   {{"id", 2}, {"name", c.name}, {"nick", "京"}}}));
    auto failures = FailuresOf({{"diqu_cf.json", regions}}, "province-texts");
    ASSERT_EQ(failures.size(), c.fails ? 1u : 0u);
    if (c.fails) {
      EXPECT_EQ(failures[0].row, 2);
    }
  }
}

// The score after 36500 days of `add_ex` has to stay within a signed 32-bit integer in both
// directions. From 0, 58835 a day gives 2147477500, which fits, while 58836 gives 2147514000,
// which does not; the negative pair tests the lower bound the same way.
TEST(RankingContentRules, ThePresetRankingListFitsItsScoreForAHundredYears) {
  struct Case {
    // 64-bit fields, so that the cases are not themselves bound to the range being tested.
    int64_t score, add_ex;
    bool fails;
  };
  // 2147483647 = 2147447147 + 36500 x 1.
  const std::vector<Case> cases = {
      {300, 6, false}, {2147447147, 1, false}, {2147447148, 1, true}, {0, 58835, false}, {0, 58836, true}, {0, -58835, false}, {0, -58836, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.score) + " + " + std::to_string(c.add_ex));
    // The first entry never grows and passes, which leaves row 2 as the only one that can fail.
    const std::string rows = Table(json::array({{{"id", 1}, {"name", "甲"}, {"score", 1}, {"add_ex", 0}, {"path", ""}},
                                                {{"id", 2}, {"name", "乙"}, {"score", c.score}, {"add_ex", c.add_ex}, {"path", ""}}}));
    auto failures = FailuresOf({{"rank_list_cf.json", rows}}, "rank-list-growth");
    ASSERT_EQ(failures.size(), c.fails ? 1u : 0u);
    if (c.fails) {
      EXPECT_EQ(failures[0].row, 2);
    }
  }
}

}  // namespace
