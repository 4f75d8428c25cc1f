/*
 * Checks the trial-boss table for time limits, weekday clashes and full-clear rows in a single
 * pass. The ids from shi_lian_all_pass_add are collected first, and dayOwner fills up as the rows
 * go by, so a clash is reported on the later row.
 */
#include "config/TrialRotaRules.h"

#include <map>
#include <set>
#include <string>

using nlohmann::json;

ContentRule TrialRota() {
  return {"trial-rota", [](ContentCheck& c) {
            const json* bosses = c.Rows("shi_lian_boss");
            if (!bosses) return;
            const json* extras = c.Rows("shi_lian_all_pass_add");
            std::set<int64_t> withExtras;
            // If this table cannot be had, the full-clear check is skipped instead of failing for
            // every boss; the other two still run.
            if (extras)
              for (const json& r : *extras) withExtras.insert(RowInt(r, "boss_id"));
            std::map<int64_t, int> dayOwner;  // weekday -> the row that opens on it
            for (size_t i = 0; i < bosses->size(); ++i) {
              const json& r = (*bosses)[i];
              const int row = static_cast<int>(i + 1);
              const int64_t id = RowInt(r, "boss_id");
              const std::string boss = "boss " + std::to_string(id);
              if (RowInt(r, "limit_time") <= 0)
                c.Fail("shi_lian_boss", row, c.currentRule(), boss + " has limit_time " + std::to_string(RowInt(r, "limit_time")) + ", not above 0");
              const int64_t day = RowInt(r, "open_week");
              // emplace leaves an existing entry alone: if rows 1, 3 and 5 share a weekday, rows 3
              // and 5 both name row 1.
              if (auto [it, fresh] = dayOwner.emplace(day, row); !fresh)
                c.Fail("shi_lian_boss", row, c.currentRule(),
                       boss + " opens on weekday " + std::to_string(day) + " as the boss of row " + std::to_string(it->second) + " does");
              if (extras && !withExtras.count(id))
                c.Fail("shi_lian_boss", row, c.currentRule(), boss + " has no row in shi_lian_all_pass_add_cf.json");
            }
          }};
}
