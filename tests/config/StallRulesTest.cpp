// The checks of the market page's stall ids, the stalls' level groups and the automatic
// attack's experience.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "config/StallContentRules.h"

namespace {
using Files = std::map<std::string, std::string>;
using nlohmann::json;

// The page rule picks its prefab by this path, and its failure text opens with it. A page stored
// under another path goes unchecked, as the last case of the test shows.
const std::string kPage = "AddressResources/Prefabs/UI/Panel/UIFangShiPanel.prefab";
// The table knows stalls 1 and 2, so a page row with id 3 is the one that must be reported.
const std::string kStalls = R"({"root":[)"
                            R"({"index":1,"id":1,"name":"a","jinbi":1,"prop_1_id":0,"prop_2_id":0,"prop_3_id":0,"prop_4_id":0,"prop_5_id":0},)"
                            R"({"index":2,"id":2,"name":"b","jinbi":1,"prop_1_id":0,"prop_2_id":0,"prop_3_id":0,"prop_4_id":0,"prop_5_id":0}]})";

// Builds one row of the page. A null id leaves fangshiId out altogether, while a text id such as
// "2" is written as text, so both kinds of bad id can be made here. The Image component stands
// first, so the rule has to look past a row's first component to find the UIFangshiItem.
json Row(const std::string& name, const json& id) {
  json fields = json::object();
  if (!id.is_null()) fields["fangshiId"] = id;
  return {{"name", name}, {"components", json::array({{{"type", "Image"}}, {{"type", "UIFangshiItem"}, {"fields", fields}}})}};
}

// The rows hang under a List node and not under the root, so the rule has to search the tree below
// the page's top level. An empty list of rows still gives a valid page.
std::string Page(const std::vector<json>& rows) {
  return json{{"name", "UIFangShiPanel"}, {"children", json::array({{{"name", "List"}, {"children", rows}}})}}.dump();
}

// Runs the one rule and keeps the failures under its own name, in the order they were reported.
// The tests compare whole lists, so an extra, missing or reordered failure breaks a case.
std::vector<std::string> Found(const Files& tables, const Files& assets, const ContentRule& rule) {
  std::vector<std::string> out;
  for (auto& f : ContentCheck(tables, assets).Run({rule}))
    if (f.rule == rule.name) out.push_back(f.ToString());
  return out;
}

// FangshiY carries the text "2" and is reported as having no id although stall 2 exists, because
// the rule wants a number. A page with no rows at all is a failure, but tables checked without the
// page are not, even when another prefab names the unknown stall 9.
TEST(StallPageRule, NamesEveryRowWhoseStallTheTableLacks) {
  struct Case {
    const char* what;
    Files assets;
    std::vector<std::string> failures;
  };
  const std::string at = kPage + ": [stall-page] ";
  const Case cases[] = {
      {"stalls of the table", {{kPage, Page({Row("Fangshi1", 1), Row("Fangshi2", 2)})}}, {}},
      {"a stall the table lacks",
       {{kPage, Page({Row("Fangshi1", 1), Row("Fangshi3", 3)})}},
       {at + "the row Fangshi3 has fangshiId 3, which is no id of fangshi_cf.json"}},
      {"rows without an id",
       {{kPage, Page({Row("FangshiX", nullptr), Row("FangshiY", "2")})}},
       {at + "the row FangshiX names no fangshiId", at + "the row FangshiY names no fangshiId"}},
      {"a page without rows", {{kPage, Page({})}}, {at + "the market page holds no UIFangshiItem row"}},
      {"no market page", {{"AddressResources/Prefabs/UI/Panel/Other.prefab", Page({Row("Fangshi9", 9)})}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Found({{"fangshi_cf.json", kStalls}}, c.assets, StallPageTemplate()), c.failures);
  }
}

// Takes pairs of stall id and level and writes them in the order given. The index column counts up
// from 1 with the rows, so it stays in step however the stalls are mixed, and the order of the ids
// is what differs between the cases.
std::string Levels(const std::vector<std::pair<int, int>>& idLv) {
  json rows = json::array();
  int index = 0;
  for (auto [id, lv] : idLv)
    rows.push_back({{"index", ++index}, {"id", id}, {"lv", lv}, {"prop_1_cnt", 0}, {"prop_2_cnt", 0}, {"prop_3_cnt", 0},
                    {"prop_4_cnt", 0}, {"prop_5_cnt", 0}, {"addjinbi", 1}});
  return json{{"root", rows}}.dump();
}

// A stall's level rows must stand next to each other. With the stalls in the order 1, 2, 1, 2, row
// 3 goes back to stall 1 after its run ended at row 2, and row 4 goes back to stall 2 likewise, so
// both are named. The first row of a stall is not reported.
TEST(StallLevelGroupsRule, NamesEveryRowApartFromItsStallsRun) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> rows;
    std::vector<std::string> failures;
  };
  const std::string at = "fangshi_lv_cf.json: row ";
  const Case cases[] = {
      {"one run per stall", {{1, 1}, {1, 2}, {2, 1}, {2, 2}, {3, 1}}, {}},
      {"a stall's row after another stall's",
       {{1, 1}, {2, 1}, {1, 2}},
       {at + "3: [stall-level-groups] a row of stall 1 apart from its other level rows"}},
      {"two runs broken up",
       {{1, 1}, {2, 1}, {1, 2}, {2, 2}},
       {at + "3: [stall-level-groups] a row of stall 1 apart from its other level rows",
        at + "4: [stall-level-groups] a row of stall 2 apart from its other level rows"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Found({{"fangshi_lv_cf.json", Levels(c.rows)}}, {}, StallLevelGroups()), c.failures);
  }
}

// Level 1 may need 0 experience; from level 2 on the need must be above 0. In 0, 10, 0 the third
// row fails and the first does not.
TEST(AutoAttackExperienceRule, NamesEveryLevelFromTwoOnThatNeedsNothing) {
  struct Case {
    const char* what;
    std::vector<int> exps;  // of levels 1, 2, ...
    std::vector<std::string> failures;
  };
  const std::string at = "yuqi_cf.json: row ";
  const Case cases[] = {
      {"the first level needs nothing", {0, 10, 20}, {}},
      {"a later level for nothing", {0, 10, 0}, {at + "3: [yuqi-experience] level 3 needs 0 experience, not above 0"}},
      {"a level for less than nothing", {5, -1}, {at + "2: [yuqi-experience] level 2 needs -1 experience, not above 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    json rows = json::array();
    // The level is the position plus 1, so the row number and the level in a message agree: the
    // third entry is row 3 and level 3.
    for (size_t i = 0; i < c.exps.size(); ++i)
      rows.push_back({{"lv", i + 1}, {"exp", c.exps[i]}, {"atk_speed", 1.0}, {"max_atk_speed", 2.0}});
    EXPECT_EQ(Found({{"yuqi_cf.json", json{{"root", rows}}.dump()}}, {}, AutoAttackExperience()), c.failures);
  }
}

}  // namespace
