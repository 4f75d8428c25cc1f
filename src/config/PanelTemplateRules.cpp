/*
 * Checks that the flight panel can open once a system row has is_fly 1. The rule ends quietly
 * without templates, system rows or a flying feature. Otherwise it reports an absent template
 * against the flying row, or a template lacking UIFlySystemIcon against the template file.
 */
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "config/ContentCheck.h"
#include "engine/platform/JsonParse.h"

using nlohmann::json;

ContentRule FlightPanelTemplate() {
  return {"flight-panel", [](ContentCheck& c) {
            // Only checked with the templates, and only when some feature flies.
            if (c.scenes().empty()) return;
            const json* rows = c.Rows("system");
            if (!rows) return;
            int flying = 0;
            // Stops at the first flying row and keeps its 1-based number, which leaves 0 free to
            // mean that none flies.
            for (size_t i = 0; i < rows->size() && !flying; ++i)
              if (RowInt((*rows)[i], "is_fly") == 1) flying = static_cast<int>(i + 1);
            if (!flying) return;
            const std::string file = "AddressResources/Prefabs/UI/Panel/UIFlySystemIconPanel.prefab";
            auto it = c.scenes().find(file);
            if (it == c.scenes().end()) {
              c.Fail("system", flying, c.currentRule(),
                     "the feature flies its icon, but there is no template " + file + ": it would never open");
              return;
            }
            std::optional<json> doc = engine::ParseJson(it->second, nullptr, engine::kMaxTemplateJsonDepth);
            // Stays false for text that does not parse too, so that case ends in the same failure.
            // Components on child nodes do not count.
            bool carries = false;
            if (doc && doc->is_object())
              if (auto comps = doc->find("components"); comps != doc->end() && comps->is_array())
                for (const json& comp : *comps)
                  if (comp.is_object() && comp.value("type", std::string()) == "UIFlySystemIcon") carries = true;
            if (!carries)
              c.FailFile(file, 0, c.currentRule(),
                         "the flight panel does not carry UIFlySystemIcon on its root: flying features would never open");
          }};
}
