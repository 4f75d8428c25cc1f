/*
 * Compares the number of lines the story panel's template lists with the number of rows in the
 * story table, and reports a table that is too short. With 5 lines, 4 rows fail, while 5 or more
 * pass.
 */
#include "config/DramaContentRules.h"

#include <string>

#include "config/TemplateTree.h"

namespace {
using nlohmann::json;
const std::string kTemplate = "AddressResources/Prefabs/UI/Panel/DramaPanel.prefab";

// The number of lines the story component of the template's root lists.
size_t LinesOf(const json& doc) {
  // The first UIDramaPanel component with a gameList array decides. Without one the count is 0,
  // which no table can fall short of.
  if (auto comps = doc.find("components"); comps != doc.end() && comps->is_array())
    for (const json& comp : *comps) {
      if (!comp.is_object() || comp.value("type", std::string()) != "UIDramaPanel") continue;
      const json fields = comp.value("fields", json::object());
      if (auto list = fields.find("gameList"); list != fields.end() && list->is_array()) return list->size();
    }
  return 0;
}
}  // namespace

ContentRule DramaLines() {
  return {"drama-lines", [](ContentCheck& c) {
            // Only checked with the templates.
            if (c.scenes().empty()) return;
            template_tree::Docs docs(c);
            const json* doc = docs.Get(kTemplate);
            if (!doc) return;
            const size_t lines = LinesOf(*doc);
            const json* rows = c.Rows("drama");
            // A table that cannot be had counts as 0 rows, so it fails as soon as the panel lists
            // a line.
            const size_t have = rows ? rows->size() : 0;
            if (have < lines)
              c.Fail("drama", 0, c.currentRule(),
                     "the story panel shows " + std::to_string(lines) + " lines, the table holds " + std::to_string(have));
          }};
}
