// The check of the trial bosses' templates and of the defences of enemies that share a trial
// boss's id.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>

#include "config/TrialContentRules.h"
#include "support/config/ConfigFixture.h"

namespace {
using Files = std::map<std::string, std::string>;
using nlohmann::json;

const std::string P = "AddressResources/Prefabs/";

// Builds the skeleton data as clips with their events. Each clip gets a duration, and a clip not
// named in the events map has no "events" member at all, which is how a case leaves out an event.
json Skeleton(const std::vector<std::string>& clips, const std::map<std::string, std::vector<std::string>>& events) {
  json anims = json::object();
  for (auto& c : clips) {
    anims[c] = {{"duration", 1}};
    // The first push_back turns the absent "events" member into an array, so no empty array is
    // written for clips without events.
    if (auto it = events.find(c); it != events.end())
      for (auto& e : it->second) anims[c]["events"].push_back({{"name", e}, {"time", 0.5}});
  }
  return {{"animations", anims}};
}

// The data argument is used for SkeletonGraphic components alone; with other types it is dropped.
json Node(const std::string& name, const std::vector<std::string>& types, const std::string& data = "") {
  json n = {{"name", name}, {"components", json::array()}};
  for (auto& t : types) {
    json c = {{"type", t}};
    if (t == "SkeletonGraphic") c["fields"] = {{"skeletonDataAsset", data}};
    n["components"].push_back(c);
  }
  return n;
}

// The unit name is the component on the root, and the data is the boss's own skeleton. The order
// of the children matters: the cases reach them by position, with 0 for spine, 3 for dialog, 4 for
// the caption and 5 for dazhao. A child added in between would shift those numbers.
json Boss(const std::string& unit, const std::string& data) {
  json t = Node("boss", {unit});
  t["children"] = json::array({Node("spine", {"SkeletonGraphic"}, data), Node("damagePos", {}), Node("effectPos", {}),
                               Node("dialog", {}), Node("DaZhaoFontShow", {"CanvasGroup", "DaZhaoFontShow"}),
                               Node("dazhao", {"SkeletonGraphic"}, "S/dazhao.skel.json")});
  return t;
}

// The complete fixture's trial bosses: 101 (sword) at spine_path_1 and 201 (spear) at
// spine_path_2, with backgrounds bg_path_1 and bg_path_2.
Files WholeAssets() {
  Files a;
  const std::vector<std::string> plain = {"chuchang", "daiji", "shouji1", "zhongjie"};
  std::vector<std::string> spear = plain;
  // The spear boss needs two more hit clips than the sword boss, so it has a skeleton file of its
  // own.
  spear.insert(spear.end(), {"shouji2", "shouji3"});
  a["S/boss.skel.json"] = Skeleton(plain, {{"zhongjie", {"fire"}}}).dump();
  a["S/spear.skel.json"] = Skeleton(spear, {{"zhongjie", {"fire"}}}).dump();
  // Both bosses use this one effect file. It carries "fire" and "jiesuan", and the rule asks for
  // the second one so that the trial can end.
  a["S/dazhao.skel.json"] = Skeleton({"animation"}, {{"animation", {"fire", "jiesuan"}}}).dump();
  a[P + "spine_path_1.prefab"] = Boss("ShiLianBossAddin", "S/boss.skel.json").dump();
  a[P + "spine_path_2.prefab"] = Boss("ShiLian_QiangShenBossAddin", "S/spear.skel.json").dump();
  // A background needs no more than to exist, so a bare node will do for both.
  a[P + "bg_path_1.prefab"] = a[P + "bg_path_2.prefab"] = R"({"name": "bg"})";
  return a;
}

Files Tables() {
  Files t;
  for (auto& [file, text] : testing_support::FixtureTables("config/complete")) t[file] = text;
  // The fixture's enemies share the trial bosses' ids; without defences they pass.
  json enemies = json::parse(t["level_enemy_cf.json"]);
  // Sets the three defence columns to 0 in each enemy row, so that the defence rule starts from
  // tables that pass and a test can raise a single value.
  for (auto& r : enemies["root"]) r["jian_defend"] = r["dao_defend"] = r["qiang_defend"] = 0;
  t["level_enemy_cf.json"] = enemies.dump();
  return t;
}

// Runs both trial rules together and filters by name, so a test of one rule does not see the
// failures of the other.
std::vector<std::string> Found(const Files& tables, const Files& assets, const std::string& rule) {
  std::vector<std::string> found;
  for (auto& f : ContentCheck(tables, assets).Run({TrialTemplates(), TrialBossIdsHaveNoDefences()}))
    if (f.rule == rule) found.push_back(f.ToString());
  return found;
}

// Parses the stored text, lets the caller change it and writes it back under the same name. The
// file must be there already: operator[] would add an empty text for a new name, and parsing that
// throws.
json Edit(Files& a, const std::string& file, const std::function<void(json&)>& change) {
  json doc = json::parse(a[file]);
  change(doc);
  a[file] = doc.dump();
  return doc;
}

// Each case damages a whole set of assets in one place and expects exactly one message, so the
// rule must neither miss the damage nor report something else because of it. Row 1 is the sword
// boss and row 2 the spear boss.
TEST(TrialTemplatesRule, NamesEveryTemplateThatCannotServeItsTrial) {
  const std::string row1 = "shi_lian_boss_cf.json: row 1: [trial-templates] ";
  const std::string row2 = "shi_lian_boss_cf.json: row 2: [trial-templates] ";
  struct Case {
    const char* what;
    std::function<void(Files&)> spoil;
    std::string failure;  // empty: passes
  };
  const std::vector<Case> cases = {
      {"whole", [](Files&) {}, ""},
      {"a missing template", [](Files& a) { a.erase(P + "spine_path_1.prefab"); },
       row1 + "no template \"" + P + "spine_path_1.prefab\" for \"spine_path_1\""},
      {"the spear boss with the plain unit",
       [](Files& a) { a[P + "spine_path_2.prefab"] = Boss("ShiLianBossAddin", "S/spear.skel.json").dump(); },
       row2 + "\"" + P + "spine_path_2.prefab\" carries no ShiLian_QiangShenBossAddin"},
      {"a finishing move that never ends the trial",
       [](Files& a) {
         // The clip without "jiesuan" goes into a new file, and just the first boss is pointed at
         // it. Changing the shared dazhao file would make both rows fail, and the case expects one
         // message.
         a["S/endless.skel.json"] = Skeleton({"animation"}, {{"animation", {"fire"}}}).dump();
         Edit(a, P + "spine_path_1.prefab",
              [](json& t) { t["children"][5]["components"][0]["fields"]["skeletonDataAsset"] = "S/endless.skel.json"; });
       },
       row1 + "the clip \"animation\" of \"S/endless.skel.json\" has no \"jiesuan\" event"},
      {"a finishing move that never lands",
       [](Files& a) { a["S/boss.skel.json"] = Skeleton({"chuchang", "daiji", "shouji1", "zhongjie"}, {}).dump(); },
       row1 + "the clip \"zhongjie\" of \"S/boss.skel.json\" has no \"fire\" event"},
      {"the spear boss without its second dodge",
       [](Files& a) {
         // Lists the spear clips without shouji2 and keeps the "fire" event on zhongjie, so the
         // absent clip is the only thing to report.
         a["S/spear.skel.json"] = Skeleton({"chuchang", "daiji", "shouji1", "shouji3", "zhongjie"}, {{"zhongjie", {"fire"}}}).dump();
       },
       row2 + "\"S/spear.skel.json\" has no clip \"shouji2\""},
      {"no speech bubble",
       [](Files& a) {
         // Child 3 is the dialog node.
         Edit(a, P + "spine_path_1.prefab", [](json& t) { t["children"].erase(3); });
       },
       row1 + "\"" + P + "spine_path_1.prefab\" has no child \"dialog\""},
      {"a caption without its opacity group",
       [](Files& a) {
         // The caption keeps its place and its DaZhaoFontShow component and loses just the
         // CanvasGroup.
         Edit(a, P + "spine_path_1.prefab", [](json& t) { t["children"][4] = Node("DaZhaoFontShow", {"DaZhaoFontShow"}); });
       },
       row1 + "the caption of \"" + P + "spine_path_1.prefab\" carries no CanvasGroup"},
      {"the effect's skeleton first",
       [](Files& a) {
         // With spine gone, the first skeleton found under the boss is that of the dazhao effect.
         // The rule must not take it for the boss's own.
         Edit(a, P + "spine_path_1.prefab", [](json& t) { t["children"].erase(0); });
       },
       row1 + "\"" + P + "spine_path_1.prefab\" has no skeleton of its own before its finishing-move effect"},
      {"a missing background", [](Files& a) { a.erase(P + "bg_path_2.prefab"); },
       row2 + "no background \"" + P + "bg_path_2.prefab\" for \"bg_path_2\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own copy of the assets, so the damage of one does not reach the next.
    Files assets = WholeAssets();
    c.spoil(assets);
    auto found = Found(Tables(), assets, "trial-templates");
    if (c.failure.empty()) {
      EXPECT_EQ(found, std::vector<std::string>{});
    } else {
      EXPECT_EQ(found, std::vector<std::string>{c.failure});
    }
  }
}

// With no assets at all there is nothing to look a template up in, so the rule stays quiet and
// does not report each template as absent.
TEST(TrialTemplatesRule, TablesCheckedWithoutAssetsAskForNoTemplates) {
  EXPECT_TRUE(Found(Tables(), {}, "trial-templates").empty());
}

TEST(TrialDefencesRule, AnEnemySharingATrialBossesIdMustHaveNoDefences) {
  Files tables = Tables();
  EXPECT_TRUE(Found(tables, {}, "trial-defences").empty());
  json enemies = json::parse(tables["level_enemy_cf.json"]);
  // The first enemy has id 101, which is also the sword boss's id, so one defence above 0 is
  // enough for a message, and the message names the column.
  enemies["root"][0]["qiang_defend"] = 1000;
  // Enemy 301 keeps its defence of 5000 without a message, because the rule applies to shared ids
  // alone. The row leaves out the other defence columns, which is no failure either.
  enemies["root"].push_back({{"id", 300}, {"enemy_id", 301}, {"type", 1}, {"jian_defend", 5000}});  // no trial boss 301
  tables["level_enemy_cf.json"] = enemies.dump();
  EXPECT_EQ(Found(tables, {}, "trial-defences"),
            (std::vector<std::string>{"level_enemy_cf.json: row 1: [trial-defences] enemy 101 shares a trial boss's id, so its "
                                      "qiang_defend would lower the trial's damage; it must be 0"}));
}

}  // namespace
