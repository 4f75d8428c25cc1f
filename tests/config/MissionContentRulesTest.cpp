// The mission chain's content rule: ids are chain positions, the first three missions can be
// met on the first level, stall missions count from the start, and the guides the go action
// names exist.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "config/ContentCheck.h"

namespace {
using Files = std::map<std::string, std::string>;
using nlohmann::json;

// Wraps the rows in the object with a "root" array that the checked table files have, as JSON
// text.
std::string Table(const json& rows) { return json{{"root", rows}}.dump(); }

// Runs the whole check but keeps only the "mission-chain" failures, so what other rules say about
// these partial tables cannot change the counts below.
std::vector<ContentFailure> FailuresOf(const Files& files) {
  std::vector<ContentFailure> found;
  for (auto& f : ContentCheck(files).Run())
    if (f.rule == "mission-chain") found.push_back(f);
  return found;
}

// `compute` stays 1 except in the stall case, where 2 is the one thing that makes the row fail.
json Mission(int id, int missionId, int type, int arg, int compute = 1) {
  return {{"id", id}, {"mission_id", missionId}, {"type", type}, {"type_arg", arg}, {"compute_type", compute}};
}

// Level 1 is the only level given, with 10010 as its small enemy and 50010 as its boss; the
// missions' `type_arg` values are chosen against these two ids.
Files With(const json& missions) {
  return {{"mission_cf.json", Table(missions)},
          {"level_cf.json", Table(json::array({{{"id", 1}, {"xiao_guai", 10010}, {"boss", 50010}}}))}};
}

TEST(MissionContentRules, EachMissionIsJudgedByItsChainPositionAndKind) {
  struct Case {
    const char* what;
    json missions;
    int failingRow;  // 0: passes
  };
  // Each failing chain breaks the rule in one row, since exactly one failure is expected. The boss
  // 50010 fails as the third mission but passes as the fourth, and 50020, which no level here has,
  // also passes as the fourth.
  const std::vector<Case> cases = {
      {"a chain numbered by position, met on level 1",
       json::array({Mission(1, 1, 1, 10010), Mission(2, 2, 3, 30010), Mission(3, 3, 6, 2), Mission(4, 4, 1, 50010)}), 0},
      {"an id that is not the position", json::array({Mission(1, 101, 1, 10010)}), 1},
      {"the level-1 boss as the third mission",
       json::array({Mission(1, 1, 1, 10010), Mission(2, 2, 3, 30010), Mission(3, 3, 1, 50010)}), 3},
      {"a bag upgrade among the first three", json::array({Mission(1, 1, 1, 10010), Mission(2, 2, 5, 0)}), 2},
      {"a later level's boss from the fourth on", json::array({Mission(1, 1, 1, 10010), Mission(2, 2, 1, 10010),
                                                               Mission(3, 3, 1, 10010), Mission(4, 4, 1, 50020)}),
       0},
      {"a stall mission counted from the mission's start",
       json::array({Mission(1, 1, 1, 10010), Mission(2, 2, 1, 10010), Mission(3, 3, 1, 10010), Mission(4, 4, 7, 11, 2)}),
       4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto failures = FailuresOf(With(c.missions));
    if (c.failingRow == 0) {
      // The streamed text is evaluated only when the expectation fails, so `failures[0]` is not
      // touched on an empty list.
      EXPECT_TRUE(failures.empty()) << failures[0].ToString();
    } else {
      // An ASSERT, because the lines after it index the list.
      ASSERT_EQ(failures.size(), 1u);
      EXPECT_EQ(failures[0].file, "mission_cf.json");
      EXPECT_EQ(failures[0].row, c.failingRow);
    }
  }
}

TEST(MissionContentRules, TheGuidesOfTheGoActionMustExist) {
  auto guides = [](std::vector<int> ids) {
    json rows = json::array();
    for (int i : ids) rows.push_back({{"index", i}, {"target_path", "a"}});
    return Table(rows);
  };
  // Without a guide table the rule reports nothing on guides, as the passing chains above show;
  // once the table is there, the guides are looked up in it.
  Files files = With(json::array({Mission(1, 1, 1, 10010)}));
  files["weak_guid_cf.json"] = guides({1, 2});
  auto failures = FailuresOf(files);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].ToString().find("soft guide 19"), std::string::npos) << failures[0].ToString();
  // Adding index 19 alone clears the failure, so 19 was the only guide missing from the first
  // table.
  files["weak_guid_cf.json"] = guides({1, 2, 19});
  EXPECT_TRUE(FailuresOf(files).empty());
}
}  // namespace
