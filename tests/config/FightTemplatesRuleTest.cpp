// The check of the fight's templates against the addresses of the weapon and enemy tables.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>

#include "config/FightContentRules.h"
#include "support/config/ConfigFixture.h"

namespace {
using Files = std::map<std::string, std::string>;
using nlohmann::json;

const std::string P = "AddressResources/Prefabs/";

// Builds a skeleton's JSON in which the clips share one duration. With fire set, the clips whose
// names begin with "skill" also get a "fire" event at 0.2, inside the 0.3333 of the clip; an idle
// clip such as "daiji" stays without one.
json Skeleton(const std::vector<std::string>& clips, const std::vector<std::string>& skins, bool fire) {
  json anims = json::object();
  for (auto& c : clips) {
    anims[c] = {{"duration", 0.3333}};
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    if (fire && c.rfind("skill", 0) == 0) anims[c]["events"] = json::array({{{"name", "fire"}, {"time", 0.2}}});
  }
  return {{"skins", skins}, {"animations", anims}};
}

// Builds a template whose "spine" child points at the skeleton file named by data. An empty unit
// leaves the root without components, as the heroes here have it, and positions set to false
// leaves out both anchor children.
json Unit(const std::string& unit, const std::string& data, bool positions = true) {
  // The arrays are spelled out with json::array because nlohmann turns a brace list made up of
  // pairs that start with a string into an object.
  json t = {{"name", "u"},
            {"children", json::array({{{"name", "spine"},
                                       {"components", json::array({{{"type", "SkeletonGraphic"},
                                                                    {"fields", {{"skeletonDataAsset", data}}}}})}}})}};
  if (!unit.empty()) t["components"] = json::array({{{"type", unit}}});
  if (positions) {
    t["children"].push_back({{"name", "damagePos"}});
    t["children"].push_back({{"name", "effectPos"}});
  }
  return t;
}

// What the complete table fixture names: heroes weapon_spine_1 (skin weapon_skin_1) and
// weapon_spine_2, a monster spine_path_1 and a boss spine_path_2; all present and whole.
Files WholeAssets() {
  // These lists are the baseline the cases take clips away from, so a clip missing here would make
  // the "whole" case fail too.
  const std::vector<std::string> enemy = {"chuchang", "daiji", "shouji1", "shouji2", "shouji3-bujian", "siwang"};
  const std::vector<std::string> hero = {"daiji", "skill1", "skill2", "skill3"};
  Files a;
  // Both heroes share this one skeleton, which therefore carries both of their skins. Spoiling it
  // touches both weapon rows.
  a["S/hero.skel.json"] = Skeleton(hero, {"default", "weapon_skin_1", "weapon_skin_2"}, true).dump();
  a["S/enemy.skel.json"] = Skeleton(enemy, {"default"}, false).dump();
  a[P + "weapon_spine_1.prefab"] = Unit("", "S/hero.skel.json").dump();
  a[P + "weapon_spine_2.prefab"] = Unit("", "S/hero.skel.json").dump();
  a[P + "spine_path_1.prefab"] = Unit("XiaoGuaiAddin", "S/enemy.skel.json").dump();
  a[P + "spine_path_2.prefab"] = Unit("BossAddin", "S/enemy.skel.json").dump();
  // The backgrounds are numbered from 1 to 11, and a bare name is enough content for them to pass.
  for (int i = 1; i <= 11; ++i) a[P + "BG/BG" + std::to_string(i) + ".prefab"] = R"({"name": "bg"})";
  return a;
}

TEST(FightTemplatesRule, NamesEveryTemplateThatCannotServeItsRow) {
  // The tables are copied once into the map type ContentCheck is given here and stay const, so the
  // cases differ only in their assets.
  const Files tables = [] {
    Files t;
    for (auto& [file, text] : testing_support::FixtureTables("config/complete")) t[file] = text;
    return t;
  }();
  struct Case {
    const char* what;
    std::function<void(Files&)> spoil;
    std::string failure;  // empty: passes
  };
  // Each case spoils one thing and gives the full text of the first failure, with the table row it
  // is pinned to. A background belongs to no row, so its failure starts with the prefab's own
  // path.
  const std::vector<Case> cases = {
      {"whole", [](Files&) {}, ""},
      {"a missing hero", [](Files& a) { a.erase(P + "weapon_spine_2.prefab"); },
       "weapon_cf.json: row 2: [fight-templates] no template \"" + P + "weapon_spine_2.prefab\" for \"weapon_spine_2\""},
      {"a boss template without its unit", [](Files& a) { a[P + "spine_path_2.prefab"] = Unit("XiaoGuaiAddin", "S/enemy.skel.json").dump(); },
       "level_enemy_cf.json: row 2: [fight-templates] \"" + P + "spine_path_2.prefab\" carries no BossAddin"},
      {"no death clip", [](Files& a) {
         a["S/enemy.skel.json"] = Skeleton({"chuchang", "daiji", "shouji1", "shouji2", "shouji3-bujian"}, {"default"}, false).dump();
       },
       "level_enemy_cf.json: row 1: [fight-templates] \"S/enemy.skel.json\" has no clip \"siwang\""},
      {"a skin the skeleton lacks", [](Files& a) {
         // A second skeleton is used so that the first hero, still on the shared one, keeps its
         // skin and row 2 is the one that fails.
         a["S/hero2.skel.json"] = Skeleton({"daiji", "skill1", "skill2", "skill3"}, {"default"}, true).dump();
         a[P + "weapon_spine_2.prefab"] = Unit("", "S/hero2.skel.json").dump();
       },
       "weapon_cf.json: row 2: [fight-templates] \"S/hero2.skel.json\" has no skin \"weapon_skin_2\""},
      {"an attack without its hit", [](Files& a) {
         // Assets are held as text, so the event is removed by parsing the skeleton, editing it
         // and writing it back.
         json h = json::parse(a["S/hero.skel.json"]);
         h["animations"]["skill3"].erase("events");
         a["S/hero.skel.json"] = h.dump();
       },
       "weapon_cf.json: row 1: [fight-templates] the clip \"skill3\" of \"S/hero.skel.json\" has no \"fire\" event"},
      {"an enemy without its number anchor", [](Files& a) { a[P + "spine_path_1.prefab"] = Unit("XiaoGuaiAddin", "S/enemy.skel.json", false).dump(); },
       "level_enemy_cf.json: row 1: [fight-templates] \"" + P + "spine_path_1.prefab\" has no child \"damagePos\""},
      {"a missing background", [](Files& a) { a.erase(P + "BG/BG7.prefab"); },
       P + "BG/BG7.prefab: [fight-templates] the fight background BG7 is missing"},
  };
  for (const Case& c : cases) {
    // Every case starts from a new whole set, so no damage carries over into the next one.
    Files assets = WholeAssets();
    c.spoil(assets);
    std::vector<std::string> found;
    // Run is given no list of rules here, so findings of other rules are filtered out before
    // counting.
    for (auto& f : ContentCheck(tables, assets).Run())
      if (f.rule == "fight-templates") found.push_back(f.ToString());
    if (c.failure.empty()) {
      EXPECT_TRUE(found.empty()) << c.what << ": " << (found.empty() ? "" : found[0]);
    } else {
      // More than one finding is allowed, since a shared skeleton can fail for several rows. The
      // first is compared, so the order of findings matters, and the assertion stops the test
      // before found[0] is read from an empty list.
      ASSERT_GE(found.size(), 1u) << c.what;
      EXPECT_EQ(found[0], c.failure) << c.what;
    }
  }
}

TEST(FightTemplatesRule, TablesCheckedWithoutAssetsAskForNoTemplates) {
  Files tables;
  for (auto& [file, text] : testing_support::FixtureTables("config/complete")) tables[file] = text;
  // Without an asset map the rule has to stay silent, or the rows would be reported for templates
  // nobody supplied. Findings of other rules do not matter here.
  for (auto& f : ContentCheck(tables).Run()) EXPECT_NE(f.rule, "fight-templates") << f.ToString();
}

}  // namespace
