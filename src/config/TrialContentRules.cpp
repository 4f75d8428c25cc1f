/*
 * Holds two rules about trial bosses. The first runs each boss row through Checker, which follows
 * the row's paths to the unit template, from there to the skeleton data of the unit and of its
 * finishing move, and last to the background. The second compares boss ids with the enemy table
 * and needs no templates. Both report a failure and go on, so one run lists as many problems as it
 * can.
 */
#include "config/TrialContentRules.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "config/TemplateTree.h"

namespace {
using nlohmann::json;

const char kTemplatesRule[] = "trial-templates";
const char kDefencesRule[] = "trial-defences";
const std::string kPrefabs = "AddressResources/Prefabs/";
constexpr int kSpear = 2;

using template_tree::Carries;
using template_tree::Child;
using template_tree::FirstSkeleton;

// Expects a component object, as FirstSkeleton returns; value() would throw on anything else.
// Fields of the wrong shape give an empty name, which Clips reports as missing data.
std::string SkeletonData(const json& skeleton) {
  const json fields = skeleton.value("fields", json::object());
  return fields.is_object() ? RowText(fields, "skeletonDataAsset") : std::string();
}

// One Checker serves the whole table, so a template or skeleton shared by several bosses is parsed
// once. Clips leaves the file it read in dataFile_ for the messages that follow.
class Checker {
 public:
  explicit Checker(ContentCheck& c) : c_(c), docs_(c) {}

  const json* Doc(const std::string& file) { return docs_.Get(file); }

  // The clips of the skeleton data named by `skeleton`, each with its events; failures name `what`.
  std::optional<std::map<std::string, std::set<std::string>>> Clips(int row, const json& skeleton, const std::string& what) {
    const std::string file = SkeletonData(skeleton);
    const json* data = file.empty() ? nullptr : Doc(file);
    if (!data) {
      Fail(row, what + " has no skeleton data \"" + file + "\"");
      return std::nullopt;
    }
    std::map<std::string, std::set<std::string>> clips;
    if (auto anims = data->find("animations"); anims != data->end() && anims->is_object())
      for (auto& [name, clip] : anims->items()) {
        // The entry is made before the clip's shape is tested, so a clip without events still
        // counts as present, with an empty set.
        auto& events = clips[name];
        if (!clip.is_object()) continue;
        if (auto ev = clip.find("events"); ev != clip.end() && ev->is_array())
          for (auto& e : *ev)
            if (e.is_object()) events.insert(RowText(e, "name"));
      }
    // Overwritten by the next successful call, so the checks on one skeleton must be finished
    // before Clips is called for another.
    dataFile_ = file;
    return clips;
  }

  void Boss(int row, const json& r) {
    const std::string address = RowText(r, "spine_path");
    const std::string file = kPrefabs + address + ".prefab";
    const json* doc = Doc(file);
    // Without the template the remaining checks have nothing to read, so the row ends here, its
    // background unchecked.
    if (!doc) {
      Fail(row, "no template \"" + file + "\" for \"" + address + "\"");
      return;
    }
    const bool spear = RowInt(r, "weapon_type") == kSpear;
    const std::string unit = spear ? "ShiLian_QiangShenBossAddin" : "ShiLianBossAddin";
    if (!Carries(*doc, unit)) Fail(row, "\"" + file + "\" carries no " + unit);
    // These must be direct children; one nested deeper is reported as missing.
    for (const char* child : {"damagePos", "effectPos", "dialog", "DaZhaoFontShow", "dazhao"})
      if (!Child(*doc, child)) Fail(row, "\"" + file + "\" has no child \"" + child + "\"");
    // A missing caption was reported by the loop above, so this looks at an existing one only.
    if (const json* caption = Child(*doc, "DaZhaoFontShow"))
      for (const char* type : {"DaZhaoFontShow", "CanvasGroup"})
        if (!Carries(*caption, type)) Fail(row, "the caption of \"" + file + "\" carries no " + type);

    const json* dazhao = Child(*doc, "dazhao");
    const json* effect = dazhao ? FirstSkeleton(*dazhao) : nullptr;
    const json* own = FirstSkeleton(*doc);
    // Both pointers lead into the same cached tree, so equal addresses mean the same component.
    // That happens when the search from the root meets no skeleton before the one under "dazhao",
    // for example when "dazhao" is the first child and the unit's own skeleton comes after it.
    if (!own || own == effect) {
      Fail(row, "\"" + file + "\" has no skeleton of its own before its finishing-move effect");
    } else if (auto clips = Clips(row, *own, "\"" + file + "\"")) {
      // A plain boss needs these four clips, a spear boss six.
      std::vector<std::string> need = {"chuchang", "daiji", "shouji1", "zhongjie"};
      if (spear) need.insert(need.end(), {"shouji2", "shouji3"});
      for (const std::string& clip : need)
        if (!clips->count(clip)) Fail(row, "\"" + dataFile_ + "\" has no clip \"" + clip + "\"");
      // The event is looked for only in a clip that exists, so a missing "zhongjie" yields one
      // failure, not two.
      if (clips->count("zhongjie") && !clips->at("zhongjie").count("fire"))
        Fail(row, "the clip \"zhongjie\" of \"" + dataFile_ + "\" has no \"fire\" event");
    }
    // An absent "dazhao" leaves effect null too, but has already been reported as a missing child.
    if (dazhao && !effect) {
      Fail(row, "the finishing-move effect of \"" + file + "\" has no skeleton");
    } else if (effect) {
      if (auto clips = Clips(row, *effect, "the finishing-move effect of \"" + file + "\"")) {
        if (!clips->count("animation")) {
          Fail(row, "\"" + dataFile_ + "\" has no clip \"animation\"");
        } else {
          for (const char* event : {"fire", "jiesuan"})
            if (!clips->at("animation").count(event))
              Fail(row, "the clip \"animation\" of \"" + dataFile_ + "\" has no \"" + event + "\" event");
        }
      }
    }
    const std::string bg = RowText(r, "bg_path");
    // Doc also returns null for a file that does not parse, so an unreadable background gets this
    // same message.
    if (!Doc(kPrefabs + bg + ".prefab")) Fail(row, "no background \"" + kPrefabs + bg + ".prefab\" for \"" + bg + "\"");
  }

 private:
  void Fail(int row, const std::string& why) { c_.Fail("shi_lian_boss", row, kTemplatesRule, why); }
  ContentCheck& c_;
  template_tree::Docs docs_;
  std::string dataFile_;
};

}  // namespace

ContentRule TrialTemplates() {
  return {kTemplatesRule, [](ContentCheck& c) {
            if (c.scenes().empty()) return;
            const json* rows = c.Rows("shi_lian_boss");
            if (!rows) return;
            Checker check(c);
            // Rows are reported counting from 1, so index 0 is row 1.
            for (size_t i = 0; i < rows->size(); ++i) check.Boss(static_cast<int>(i + 1), (*rows)[i]);
          }};
}

ContentRule TrialBossIdsHaveNoDefences() {
  return {kDefencesRule, [](ContentCheck& c) {
            const json* bosses = c.Rows("shi_lian_boss");
            const json* enemies = c.Rows("level_enemy");
            if (!bosses || !enemies) return;
            std::set<int64_t> ids;
            for (auto& r : *bosses) ids.insert(RowInt(r, "boss_id"));
            // Goes through the enemies rather than the bosses, so that failures carry the enemy's
            // row. An enemy with two non-zero defences gets two failures, one per column.
            for (size_t i = 0; i < enemies->size(); ++i) {
              const json& r = (*enemies)[i];
              const int64_t id = RowInt(r, "enemy_id");
              if (!ids.count(id)) continue;
              for (const char* column : {"jian_defend", "qiang_defend", "dao_defend"})
                if (RowNumber(r, column) != 0)
                  c.Fail("level_enemy", static_cast<int>(i + 1), kDefencesRule,
                         "enemy " + std::to_string(id) + " shares a trial boss's id, so its " + column +
                             " would lower the trial's damage; it must be 0");
            }
          }};
}
