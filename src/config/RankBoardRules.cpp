/*
 * Builds two content rules, one for the region names and one for the growth of the preset ranking
 * scores. Both end quietly when their table is not available, and otherwise go through all rows
 * and report failures by 1-based row number.
 */
#include "config/RankBoardRules.h"

#include <cstdint>
#include <limits>

ContentRule ProvinceTexts() {
  return {"province-texts", [](ContentCheck& c) {
            const nlohmann::json* regions = c.Rows("diqu");
            if (!regions) return;
            for (size_t i = 0; i < regions->size(); ++i) {
              const std::string name = RowText((*regions)[i], "name");
              const int row = static_cast<int>(i) + 1;
              // Empty has to be tested first: there name.size() - 1 wraps to npos, which equals a
              // failed find_last_of, and the last branch would report a blank.
              if (name.empty()) {
                c.Fail("diqu", row, c.currentRule(), "the name is empty");
              } else if (name.find_first_of("<>{}") != std::string::npos) {
                c.Fail("diqu", row, c.currentRule(), "name " + name + " holds markup or a placeholder");
              } else if (name.find_first_of(" \t\r\n") == 0 || name.find_last_of(" \t\r\n") == name.size() - 1) {
                c.Fail("diqu", row, c.currentRule(), "name \"" + name + "\" starts or ends with a blank");
              }
            }
          }};
}

ContentRule RankListGrowth() {
  return {"rank-list-growth", [](ContentCheck& c) {
            const nlohmann::json* rows = c.Rows("rank_list");
            if (!rows) return;
            constexpr int64_t kDays = 36500;
            for (size_t i = 0; i < rows->size(); ++i) {
              const int64_t score = RowInt((*rows)[i], "score"), add = RowInt((*rows)[i], "add_ex");
              // Computed in 64 bits so that a sum beyond 32 bits shows: score 1000 with add_ex
              // 60000 reaches 2190001000, above the limit of 2147483647.
              const int64_t reach = score + kDays * add;
              if (reach > std::numeric_limits<int32_t>::max() || reach < std::numeric_limits<int32_t>::min())
                c.Fail("rank_list", static_cast<int>(i) + 1, c.currentRule(),
                       "score " + std::to_string(score) + " + 36500 x add_ex " + std::to_string(add) + " = " +
                           std::to_string(reach) + " leaves the 32-bit score");
            }
          }};
}
