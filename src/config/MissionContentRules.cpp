/*
 * Builds the content rule that checks the mission chain, its first steps and the soft guides it
 * needs. The returned rule pairs a name with a lambda that reads the tables through ContentCheck.
 * A breach is reported with Fail and the checks go on, so one run can list several; a table for
 * which Rows gives null is skipped.
 */
#include "config/MissionContentRules.h"

#include <set>
#include <string>

#include <nlohmann/json.hpp>

namespace {
using json = nlohmann::json;
std::string Num(int64_t v) { return std::to_string(v); }
}  // namespace

ContentRule MissionChain() {
  return {"mission-chain", [](ContentCheck& c) {
            const json* rows = c.Rows("mission");
            const json* levels = c.Rows("level");
            int64_t firstMonster = 0;
            // Without level rows firstMonster stays 0, and an early kill mission then passes only
            // with type_arg 0.
            if (levels && !levels->empty()) firstMonster = RowInt((*levels)[0], "xiao_guai");
            if (rows) {
              for (size_t i = 0; i < rows->size(); ++i) {
                const json& r = (*rows)[i];
                const int row = static_cast<int>(i + 1);
                const int64_t id = RowInt(r, "id"), missionId = RowInt(r, "mission_id");
                const int64_t type = RowInt(r, "type"), compute = RowInt(r, "compute_type");
                if (missionId != id)
                  c.Fail("mission", row, c.currentRule(),
                         "mission_id " + Num(missionId) + " differs from its chain position id " + Num(id));
                if (type == 7 && compute != 1)
                  c.Fail("mission", row, c.currentRule(),
                         "a market-stall mission (type 7) counts only with compute_type 1, not " + Num(compute));
                // Picked by the id column, not by row position. A type 1 mission must name
                // firstMonster in type_arg, while types 3 and 6 pass whatever their argument.
                if (id >= 1 && id <= 3) {
                  const bool onFirstLevel = (type == 1 && RowInt(r, "type_arg") == firstMonster) || type == 3 ||
                                            type == 6;
                  if (!onFirstLevel)
                    c.Fail("mission", row, c.currentRule(),
                           "mission " + Num(id) + " cannot be met on the first level: only kills of its monster " +
                               Num(firstMonster) + ", an art upgrade (3) or an attribute (6), not type " + Num(type) +
                               (type == 1 ? " on enemy " + Num(RowInt(r, "type_arg")) : ""));
                }
              }
            }
            if (const json* guides = c.Rows("weak_guid")) {
              std::set<int64_t> ids;
              // The set serves presence tests only, so a repeated index goes unreported. A missing
              // guide has no row to point at, hence row 0 in the failure.
              for (auto& g : *guides) ids.insert(RowInt(g, "index"));
              for (int64_t need : {2, 19})
                if (!ids.count(need))
                  c.Fail("weak_guid", 0, c.currentRule(), "soft guide " + Num(need) + " is missing");
            }
          }};
}
