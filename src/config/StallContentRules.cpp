/*
 * Builds three content rules, each a name paired with a callback that reads tables through a
 * ContentCheck and reports breaches to it. One rule walks the market page's template tree and
 * compares its stall ids with the fangshi table; the other two make a single pass over the rows of
 * one table. A callback returns early when its table or page comes back null.
 */
#include "config/StallContentRules.h"

#include <functional>
#include <set>
#include <string>

#include "config/TemplateTree.h"

using nlohmann::json;

namespace {
const char* const kPageRule = "stall-page";
const char* const kPage = "AddressResources/Prefabs/UI/Panel/UIFangShiPanel.prefab";
std::string Num(int64_t v) { return std::to_string(v); }
}  // namespace

ContentRule StallPageTemplate() {
  return {kPageRule, [](ContentCheck& c) {
            if (c.scenes().empty()) return;
            const json* rows = c.Rows("fangshi");
            if (!rows) return;
            template_tree::Docs docs(c);
            const json* root = docs.Get(kPage);
            if (!root) return;
            std::set<int64_t> stalls;
            for (const json& r : *rows) stalls.insert(RowInt(r, "id"));
            int found = 0;
            // A std::function, since the lambda has to call itself by name for child nodes. Its
            // reference captures hold because it runs only inside this callback.
            std::function<void(const json&)> walk = [&](const json& node) {
              if (!node.is_object()) return;
              if (auto comps = node.find("components"); comps != node.end() && comps->is_array())
                for (const json& comp : *comps) {
                  if (!comp.is_object() || RowText(comp, "type") != "UIFangshiItem") continue;
                  ++found;
                  const std::string where = RowText(node, "name");
                  auto fields = comp.find("fields");
                  // The pointer stays null when fields is absent, is not an object or lacks
                  // fangshiId, so these cases share the message for an id that is not an integer.
                  const json* id = fields != comp.end() && fields->is_object() && fields->contains("fangshiId")
                                       ? &(*fields)["fangshiId"]
                                       : nullptr;
                  if (!id || !id->is_number_integer())
                    c.FailFile(kPage, 0, kPageRule, "the row " + where + " names no fangshiId");
                  else if (!stalls.count(id->get<int64_t>()))
                    c.FailFile(kPage, 0, kPageRule,
                               "the row " + where + " has fangshiId " + Num(id->get<int64_t>()) +
                                   ", which is no id of fangshi_cf.json");
                }
              if (auto kids = node.find("children"); kids != node.end() && kids->is_array())
                for (const json& kid : *kids) walk(kid);
            };
            walk(*root);
            // Without this count, a page with no matching component would pass with nothing
            // compared.
            if (!found) c.FailFile(kPage, 0, kPageRule, "the market page holds no UIFangshiItem row");
          }};
}

ContentRule StallLevelGroups() {
  return {"stall-level-groups", [](ContentCheck& c) {
            const json* rows = c.Rows("fangshi_lv");
            if (!rows) return;
            std::set<int64_t> ended;  // stalls whose run of rows is over
            for (size_t i = 0; i < rows->size(); ++i) {
              const int64_t id = RowInt((*rows)[i], "id");
              // For ids 1, 1, 2, 1 the second row ends stall 1 and the third ends stall 2, so the
              // fourth is reported. Reported row numbers count from 1.
              if (ended.count(id))
                c.Fail("fangshi_lv", static_cast<int>(i + 1), c.currentRule(),
                       "a row of stall " + Num(id) + " apart from its other level rows");
              // The last-row test comes first and keeps the read of row i + 1 in range.
              if (i + 1 == rows->size() || RowInt((*rows)[i + 1], "id") != id) ended.insert(id);
            }
          }};
}

ContentRule AutoAttackExperience() {
  return {"yuqi-experience", [](ContentCheck& c) {
            const json* rows = c.Rows("yuqi");
            if (!rows) return;
            for (size_t i = 0; i < rows->size(); ++i) {
              const int64_t lv = RowInt((*rows)[i], "lv");
              const int64_t exp = RowInt((*rows)[i], "exp");
              // Levels below 2 are exempt: level 1 with 0 experience passes, level 2 with 0 is
              // reported.
              if (lv >= 2 && exp <= 0)
                c.Fail("yuqi", static_cast<int>(i + 1), c.currentRule(),
                       "level " + Num(lv) + " needs " + Num(exp) + " experience, not above 0");
            }
          }};
}
