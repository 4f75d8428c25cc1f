// The shop's content rules: the guest levels' reputation needs and the tutorial's target
// paths into the main scene and the pages' templates.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "config/ShopContentRules.h"

namespace {
using Files = std::map<std::string, std::string>;
using nlohmann::json;

// Passes the one rule to the check and returns its failures as full texts, so the tests below
// compare file, row, rule name and wording at once. Rewording a message in the rules means
// changing it here too.
std::vector<std::string> Failures(const Files& tables, const Files& assets, const ContentRule& rule) {
  std::vector<std::string> out;
  for (auto& f : ContentCheck(tables, assets).Run({rule}))
    if (f.rule == rule.name) out.push_back(f.ToString());
  return out;
}

// Builds one row per pair with ids from 1 up, so a pair's position in the list is also its row
// number in a failure. The remaining columns are constants that play no part in the rule.
std::string GuestTable(const std::vector<std::pair<int, int>>& levelsAndNeeds) {
  json rows = json::array();
  int id = 1;
  for (auto [lv, need] : levelsAndNeeds)
    rows.push_back({{"id", id++}, {"lv", lv}, {"need_shengwang", need}, {"item_zhekou", 100}, {"ads_refresh_reward_cnt", 1},
                    {"add_shengwang", 1}});
  return json{{"root", rows}}.dump();
}

TEST(ShopContentRules, EveryGuestLevelAboveTheFirstNeedsReputation) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> levels;
    std::vector<std::string> failures;
  };
  const std::string at = "guibin_cf.json: row ";
  // The first level is exempt even with a negative need, and 1 is the smallest need that passes
  // above it. The message gives the row and the level separately: level 2 stands in row 3, because
  // levels start at 0.
  const Case cases[] = {
      {"all positive", {{0, 0}, {1, 50}, {2, 150}}, {}},
      {"the first may need nothing", {{0, -4}, {1, 1}}, {}},
      {"a later level needing 0",
       {{0, 0}, {1, 50}, {2, 0}},
       {at + "3: [guest-level-needs] guest level 2 needs 0 reputation; a level above the first needs more than 0"}},
      {"a negative need",
       {{0, 0}, {1, -1}},
       {at + "2: [guest-level-needs] guest level 1 needs -1 reputation; a level above the first needs more than 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Failures({{"guibin_cf.json", GuestTable(c.levels)}}, {}, GuestLevelNeeds()), c.failures);
  }
}

json Node(const std::string& name, json children = json::array()) { return {{"name", name}, {"children", children}}; }

// A page's template path is built from its name: `UIShopPanel` in a target path leads to
// `UIShopPanel.prefab` in the panel folder. The button lies elsewhere and is reached only through
// a `template` reference.
const std::string kScene = "AddressResources/Scenes/MainScene.scene";
const std::string kShopPage = "AddressResources/Prefabs/UI/Panel/UIShopPanel.prefab";
const std::string kBagPage = "AddressResources/Prefabs/UI/Panel/UIBagPanel.prefab";
const std::string kButton = "AddressResources/Prefabs/Common/Btn.prefab";

// The scene holds Canvas/RootPanel/MainPanel with Bottom/btnShop and a TopLayer without children.
// As no page stands below TopLayer, a path that goes on from there can be resolved only through
// the page's own template.
std::string Scene() {
  json main = Node("MainPanel", {Node("Bottom", {Node("btnShop")}), Node("TopLayer")});
  return json{{"roots", {Node("Canvas", {Node("RootPanel", {main})})}}}.dump();
}

// Empty paths get a row as well, so row numbers in the failures match positions in `paths`.
std::string GuideTable(const std::vector<std::string>& paths) {
  json rows = json::array();
  for (const std::string& p : paths) rows.push_back({{"stage", 1}, {"target_path", p}});
  return json{{"root", rows}}.dump();
}

TEST(ShopContentRules, TutorialPathsNameObjectsOfTheMainSceneOrOfThePageTheyPointInto) {
  const std::string page = "Canvas/RootPanel/MainPanel/TopLayer/";
  // The second child is a reference to the button template under a name of its own. For
  // `UIShopPanel/btnUpgrade/Label` the rule has to accept `btnUpgrade` in place of the template's
  // root name `Btn`, and then find `Label` among the template's children.
  const std::string shopPage =
      json{{"name", "UIShopPanel"}, {"children", {Node("btnRefresh"), {{"template", kButton}, {"name", "btnUpgrade"}}}}}.dump();
  const std::string button = json{{"name", "Btn"}, {"children", {Node("Label")}}}.dump();
  struct Case {
    const char* what;
    std::vector<std::string> paths;
    Files assets;
    std::vector<std::string> failures;
  };
  const std::string at = "guid_cf.json: row ";
  const std::string rule = ": [tutorial-paths] target_path ";
  // The cases follow a path step by step: first the scene, then the page's template file, the name
  // of its root, and the objects inside it. A message quotes the first name that could not be
  // found, not just the whole path.
  const Case cases[] = {
      {"scene objects and page objects, empty paths skipped",
       {"Canvas/RootPanel/MainPanel/Bottom/btnShop", "", page + "UIShopPanel/btnRefresh", page + "UIShopPanel/btnUpgrade/Label"},
       {{kShopPage, shopPage}, {kButton, button}},
       {}},
      {"a scene object that is not there",
       {"Canvas/RootPanel/MainPanel/Bottom/btnBagX"},
       {},
       {at + "1" + rule + "Canvas/RootPanel/MainPanel/Bottom/btnBagX names no object of the main scene (\"btnBagX\" is missing)"}},
      {"a page object that is not there",
       {page + "UIShopPanel/btnSell"},
       {{kShopPage, shopPage}},
       {at + "1" + rule + page + "UIShopPanel/btnSell names no object of the page template " + kShopPage +
        " (\"btnSell\" is missing)"}},
      {"a page without its template",
       {page + "UIShopPanel/btnRefresh"},
       {},
       {at + "1" + rule + page + "UIShopPanel/btnRefresh points into the page UIShopPanel, whose template " + kShopPage +
        " is missing"}},
      {"a page of the coming list without its template is passed over", {page + "UIBagPanel/btnStudy"}, {}, {}},
      {"a page of the coming list with its template is checked",
       {page + "UIBagPanel/btnStudy"},
       {{kBagPage, Node("UIBagPanel").dump()}},
       {at + "1" + rule + page + "UIBagPanel/btnStudy names no object of the page template " + kBagPage +
        " (\"btnStudy\" is missing)"}},
      {"a template whose root has another name",
       {page + "UIShopPanel/btnRefresh"},
       {{kShopPage, Node("ShopPage", {Node("btnRefresh")}).dump()}},
       {at + "1" + rule + page + "UIShopPanel/btnRefresh points into the page UIShopPanel, but the root of " + kShopPage +
        " is named \"ShopPage\""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A copy, since the case is const; the scene is added to every case, so even one with no
    // assets of its own has its paths checked.
    Files assets = c.assets;
    assets[kScene] = Scene();
    // The bag page is passed as a page still to come: its missing template is no failure, but once
    // the template exists its paths are checked like those of other pages.
    EXPECT_EQ(Failures({{"guid_cf.json", GuideTable(c.paths)}}, assets, TutorialTargetPaths({kBagPage})), c.failures);
  }
  // Without scenes there is nothing to check the paths against.
  EXPECT_TRUE(Failures({{"guid_cf.json", GuideTable({"Canvas/Nowhere"})}}, {}, TutorialTargetPaths()).empty());
}

}  // namespace
