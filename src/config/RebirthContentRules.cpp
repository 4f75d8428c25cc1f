/*
 * Checks that the attribute panel's template and the shenqi table name the same artifacts, with
 * one icon for each. The rule gathers the table's ids in artifacts, walks the template tree while
 * noting icons in placed, and then reports the ids left without an icon. That last pass must
 * follow the whole walk, as placed is complete only then.
 */
#include "config/RebirthContentRules.h"

#include <functional>
#include <map>
#include <set>
#include <string>

#include "config/TemplateTree.h"

using nlohmann::json;

namespace {
const char* const kRule = "artifact-icons";
const char* const kTemplate = "AddressResources/Prefabs/UI/Panel/UIAttributePanel.prefab";
}  // namespace

ContentRule ArtifactIconTemplate() {
  return {kRule, [](ContentCheck& c) {
            if (c.scenes().empty()) return;
            const json* rows = c.Rows("shenqi");
            if (!rows) return;
            template_tree::Docs docs(c);
            const json* root = docs.Get(kTemplate);
            if (!root) return;
            // Being a set, it asks for a single icon even if several rows share a shenqi_id.
            std::set<int64_t> artifacts;
            for (const json& r : *rows) artifacts.insert(RowInt(r, "shenqi_id"));
            std::map<int64_t, std::string> placed;
            // Held in a std::function because the lambda calls itself by name to descend into the
            // children.
            std::function<void(const json&)> walk = [&](const json& node) {
              if (!node.is_object()) return;
              if (auto comps = node.find("components"); comps != node.end() && comps->is_array())
                for (const json& comp : *comps) {
                  if (!comp.is_object() || RowText(comp, "type") != "UIAttriSQItem") continue;
                  const std::string where = RowText(node, "name");
                  auto fields = comp.find("fields");
                  // Stays null when fields is absent, is not an object or lacks shenqiId; the next
                  // test reports that together with a value that is no integer.
                  const json* id = fields != comp.end() && fields->is_object() && fields->contains("shenqiId")
                                       ? &(*fields)["shenqiId"]
                                       : nullptr;
                  if (!id || !id->is_number_integer()) {
                    c.FailFile(kTemplate, 0, kRule, "the icon " + where + " names no shenqiId");
                    continue;
                  }
                  const int64_t v = id->get<int64_t>();
                  // An unknown id is reported and never placed. For a known id emplace keeps the
                  // first icon's name: if icons A and B both show 3, B finds fresh false and the
                  // message names both.
                  if (!artifacts.count(v))
                    c.FailFile(kTemplate, 0, kRule,
                               "the icon " + where + " has shenqiId " + std::to_string(v) +
                                   ", which is no shenqi_id of shenqi_cf.json");
                  else if (auto [at, fresh] = placed.emplace(v, where); !fresh)
                    c.FailFile(kTemplate, 0, kRule,
                               "the icons " + at->second + " and " + where + " show the same artifact " + std::to_string(v));
                }
              if (auto kids = node.find("children"); kids != node.end() && kids->is_array())
                for (const json& kid : *kids) walk(kid);
            };
            walk(*root);
            for (int64_t id : artifacts)
              if (!placed.count(id))
                c.FailFile(kTemplate, 0, kRule, "no icon shows the artifact " + std::to_string(id) + " of shenqi_cf.json");
          }};
}
