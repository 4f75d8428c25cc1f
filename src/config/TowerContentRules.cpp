/*
 * Checks the tower panel's template against the ling_long_ta table. The rule gathers the table's
 * slot_id values into a set, then walks the whole template tree and reports slot components whose
 * slotId is absent, not an integer or not in the set. It reports nothing when the scenes, the
 * table or the template are not there to compare.
 */
#include "config/TowerContentRules.h"

#include <functional>
#include <set>
#include <string>

#include "config/TemplateTree.h"

using nlohmann::json;

namespace {
const char* const kRule = "tower-slots";
const char* const kTemplate = "AddressResources/Prefabs/UI/Panel/UILingLongTaPanel.prefab";
}  // namespace

ContentRule TowerSlotTemplate() {
  return {kRule, [](ContentCheck& c) {
            if (c.scenes().empty()) return;
            const json* rows = c.Rows("ling_long_ta");
            if (!rows) return;
            template_tree::Docs docs(c);
            const json* root = docs.Get(kTemplate);
            if (!root) return;
            std::set<int64_t> slots;
            for (const json& r : *rows) slots.insert(RowInt(r, "slot_id"));
            int found = 0;
            // A std::function rather than a plain lambda, because the body has to call itself for
            // the children.
            std::function<void(const json&)> walk = [&](const json& node) {
              if (!node.is_object()) return;
              if (auto comps = node.find("components"); comps != node.end() && comps->is_array())
                for (const json& comp : *comps) {
                  if (!comp.is_object() || RowText(comp, "type") != "UILingLongTaItem") continue;
                  // Counted before the id is examined, so a panel whose slots are all wrong gets
                  // those failures and not the "holds no slot" one as well.
                  ++found;
                  const std::string where = RowText(node, "name");
                  auto fields = comp.find("fields");
                  // The tree is const, and operator[] on a const object needs an existing key,
                  // hence the contains test first.
                  const json* id = fields != comp.end() && fields->is_object() && fields->contains("slotId")
                                       ? &(*fields)["slotId"]
                                       : nullptr;
                  // Text such as "3" or a fraction such as 3.0 counts as no slotId; past this test
                  // the conversion to int64_t is sound.
                  if (!id || !id->is_number_integer())
                    c.FailFile(kTemplate, 0, kRule, "the slot " + where + " names no slotId");
                  else if (!slots.count(id->get<int64_t>()))
                    c.FailFile(kTemplate, 0, kRule,
                               "the slot " + where + " has slotId " + std::to_string(id->get<int64_t>()) +
                                   ", which is no slot_id of ling_long_ta_cf.json");
                }
              if (auto kids = node.find("children"); kids != node.end() && kids->is_array())
                for (const json& kid : *kids) walk(kid);
            };
            walk(*root);
            if (!found) c.FailFile(kTemplate, 0, kRule, "the tower panel holds no UILingLongTaItem slot");
          }};
}
