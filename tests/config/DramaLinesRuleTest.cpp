/*
 * Feeds the drama-lines rule generated story rows and a generated story panel, and expects one
 * failure in the cases where the panel lists more lines than the table has rows. Rows and Panel
 * write the two inputs as JSON text, and each case puts its pair through a ContentCheck of its
 * own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/DramaContentRules.h"
#include "support/config/ConfigFixture.h"

namespace {

const std::string kDrama = "AddressResources/Prefabs/UI/Panel/DramaPanel.prefab";

std::string Panel(int lines) {
  std::string list;
  for (int i = 0; i < lines; ++i) list += std::string(i ? ", " : "") + "{\"ref\": \"Lines/L" + std::to_string(i) + "\"}";
  return R"({"name": "DramaPanel", "components": [{"type": "UIDramaPanel", "fields": {"gameList": [)" + list + "]}}]}";
}

// Row ids start at 1 while the panel's refs start at 0, so Rows(3) is the match for L0 to L2.
std::string Rows(int n) {
  std::string rows;
  for (int i = 1; i <= n; ++i) rows += std::string(i > 1 ? ", " : "") + R"({"id": )" + std::to_string(i) + R"(, "show": "x"})";
  return R"({"root": [)" + rows + "]}";
}

TEST(DramaLinesRule, EveryLineOfTheStoryPanelNeedsARow) {
  struct Case {
    const char* what;
    int rows, lines;
    bool withTemplate, fails;
  };
  const Case cases[] = {
      {"as many rows as lines", 3, 3, true, false},
      {"more rows than lines", 4, 3, true, false},
      {"a line short", 2, 3, true, true},
      {"no rows at all", 0, 1, true, true},
      {"no story panel", 0, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto tables = testing_support::FixtureTables("config/complete");
    tables["drama_cf.json"] = Rows(c.rows);
    // The unrelated prefab keeps the scene map filled when the story panel is left out, so that
    // case tests an absent panel and not a run without templates.
    std::map<std::string, std::string> scenes = {{"AddressResources/X.prefab", R"({"name": "X"})"}};
    if (c.withTemplate) scenes[kDrama] = Panel(c.lines);
    std::vector<std::string> failures;
    for (auto& f : ContentCheck(tables, scenes).Run({DramaLines()}))
      if (f.rule == "drama-lines") failures.push_back(f.ToString());
    EXPECT_EQ(failures.size(), c.fails ? 1u : 0u) << (failures.empty() ? "" : failures[0]);
  }
}

}  // namespace
