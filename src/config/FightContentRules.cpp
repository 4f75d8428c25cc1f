/*
 * Checks that the assets the fight loads exist and hold what it plays. FightTemplates runs one
 * Checker over the weapon rows, the enemy rows and the backgrounds. For a row, the Checker goes
 * from the template to its first skeleton and on to the skeleton data, where clips, events and
 * skins are looked up. A missing link in that chain ends the row, because later steps need it;
 * other failures are reported one by one.
 */
#include "config/FightContentRules.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "config/TemplateTree.h"

namespace {
using nlohmann::json;

const char kRule[] = "fight-templates";
const std::string kPrefabs = "AddressResources/Prefabs/";

using template_tree::Child;
using template_tree::FirstSkeleton;

// What a row asks of its skeleton data. An empty list asks for nothing.
struct Need {
  std::vector<std::string> clips;
  std::vector<std::string> firing;  // clips that must carry "fire"
  std::string skin;                 // empty: none asked
};

class Checker {
 public:
  Checker(ContentCheck& c) : c_(c), docs_(c) {}

  // Checks the template at `address` for the row; `unit` is the component the root carries
  // (empty: none asked).
  void Template(const std::string& table, int row, const std::string& address, const std::string& unit,
                const Need& need) {
    // Addresses in the tables leave out the common folder and the extension: "BG/BG1" would become
    // "AddressResources/Prefabs/BG/BG1.prefab".
    const std::string file = kPrefabs + address + ".prefab";
    const json* doc = Doc(file);
    if (!doc) {
      c_.Fail(table, row, kRule, "no template \"" + file + "\" for \"" + address + "\"");
      return;
    }
    // Weapon rows pass no unit, so the two child nodes are asked only of enemies.
    if (!unit.empty()) {
      if (!template_tree::Carries(*doc, unit)) c_.Fail(table, row, kRule, "\"" + file + "\" carries no " + unit);
      for (const char* child : {"damagePos", "effectPos"})
        if (!Child(*doc, child)) c_.Fail(table, row, kRule, "\"" + file + "\" has no child \"" + child + "\"");
    }
    const json* skeleton = FirstSkeleton(*doc);
    if (!skeleton) {
      c_.Fail(table, row, kRule, "\"" + file + "\" has no skeleton");
      return;
    }
    const json fields = skeleton->value("fields", json::object());
    // The default above covers a missing "fields" key; this test covers one that holds something
    // other than an object. Both lead to an empty file name.
    const std::string dataFile = fields.is_object() ? RowText(fields, "skeletonDataAsset") : std::string();
    // An empty name is not looked up and ends in the same report as a file that cannot be had.
    const json* data = dataFile.empty() ? nullptr : Doc(dataFile);
    if (!data) {
      c_.Fail(table, row, kRule, "the skeleton of \"" + file + "\" has no skeleton data \"" + dataFile + "\"");
      return;
    }
    // Without an animations object, every clip the row needs is reported as missing.
    const json anims = data->value("animations", json::object());
    for (const std::string& clip : need.clips)
      if (!anims.is_object() || !anims.contains(clip))
        c_.Fail(table, row, kRule, "\"" + dataFile + "\" has no clip \"" + clip + "\"");
    for (const std::string& clip : need.firing) {
      // One "fire" event anywhere in the clip is enough. A clip that is absent also fails here, so
      // a missing skill1 of a weapon gives two reports: no clip and no event.
      bool fires = false;
      if (anims.is_object() && anims.contains(clip) && anims[clip].is_object())
        if (auto ev = anims[clip].find("events"); ev != anims[clip].end() && ev->is_array())
          for (auto& e : *ev) fires = fires || (e.is_object() && RowText(e, "name") == "fire");
      if (!fires) c_.Fail(table, row, kRule, "the clip \"" + clip + "\" of \"" + dataFile + "\" has no \"fire\" event");
    }
    if (!need.skin.empty()) {
      bool has = false;
      // Skins are matched as plain strings, by their exact name.
      if (auto skins = data->find("skins"); skins != data->end() && skins->is_array())
        for (auto& s : *skins) has = has || (s.is_string() && s.get<std::string>() == need.skin);
      if (!has) c_.Fail(table, row, kRule, "\"" + dataFile + "\" has no skin \"" + need.skin + "\"");
    }
  }

  bool Exists(const std::string& file) { return Doc(file) != nullptr; }

 private:
  const json* Doc(const std::string& file) { return docs_.Get(file); }
  ContentCheck& c_;
  template_tree::Docs docs_;
};

}  // namespace

// The returned rule builds its Checker inside the lambda, so each run starts with fresh documents
// and shares them among its rows.
ContentRule FightTemplates() {
  return {kRule, [](ContentCheck& c) {
            if (c.scenes().empty()) return;
            Checker check(c);
            if (const json* rows = c.Rows("weapon"))
              for (size_t i = 0; i < rows->size(); ++i) {
                const json& r = (*rows)[i];
                // Rows are reported from 1, so index 0 appears as row 1. The idle clip "daiji"
                // must exist but needs no "fire" event; the three skill clips need both.
                check.Template("weapon", static_cast<int>(i + 1), RowText(r, "weapon_spine"), "",
                               {{"daiji", "skill1", "skill2", "skill3"}, {"skill1", "skill2", "skill3"},
                                RowText(r, "weapon_skin")});
              }
            if (const json* rows = c.Rows("level_enemy"))
              for (size_t i = 0; i < rows->size(); ++i) {
                const json& r = (*rows)[i];
                // Type 2 asks for BossAddin, and any other value asks for XiaoGuaiAddin. The clips
                // are the same for both.
                const bool boss = RowInt(r, "type") == 2;
                check.Template("level_enemy", static_cast<int>(i + 1), RowText(r, "spine_path"),
                               boss ? "BossAddin" : "XiaoGuaiAddin",
                               {{"chuchang", "daiji", "shouji1", "shouji2", "shouji3-bujian", "siwang"}, {}, ""});
              }
            // The backgrounds come from no table, so this bound has to follow when one is added or
            // removed. A missing one is reported against its file instead of a table row.
            for (int id = 1; id <= 11; ++id) {
              const std::string file = kPrefabs + "BG/BG" + std::to_string(id) + ".prefab";
              if (!check.Exists(file)) c.FailFile(file, 0, kRule, "the fight background BG" + std::to_string(id) + " is missing");
            }
          }};
}
