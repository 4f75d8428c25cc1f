/*
 * Checks the rule that the flight panel's template carries its component on the root once a
 * feature flies. FlightFailures prepares the system table, runs the one rule over the given scenes
 * and returns its messages. The parameterized test then compares them with each case, expecting
 * either none or a single one containing the given text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "config/ContentCheck.h"
#include "support/config/ConfigFixture.h"

namespace {

const std::string kFlight = "AddressResources/Prefabs/UI/Panel/UIFlySystemIconPanel.prefab";

std::vector<std::string> FlightFailures(bool someFeatureFlies, const std::map<std::string, std::string>& scenes) {
  auto tables = testing_support::FixtureTables("ui/blur/tables");
  auto rows = nlohmann::json::parse(tables.at("system_cf.json"));
  // The fixture's rows are left alone when a feature should fly, so the failing cases rely on it
  // holding a row with is_fly set.
  if (!someFeatureFlies)
    for (auto& r : rows["root"]) r["is_fly"] = 0;
  tables["system_cf.json"] = rows.dump();
  std::vector<std::string> out;
  for (auto& f : ContentCheck(tables, scenes).Run({FlightPanelTemplate()}))
    if (f.rule == "flight-panel") out.push_back(f.ToString());
  return out;
}

struct FlightCase {
  const char* what;
  bool flies;
  std::map<std::string, std::string> scenes;
  const char* failure;  // a part of the one failure, or "" for none
};

class FlightPanelRule : public ::testing::TestWithParam<FlightCase> {};

TEST_P(FlightPanelRule, TheFlightPanelMustCarryItsComponentWhenAFeatureFlies) {
  const FlightCase& c = GetParam();
  auto failures = FlightFailures(c.flies, c.scenes);
  if (std::string(c.failure).empty()) {
    EXPECT_TRUE(failures.empty()) << c.what << ": " << (failures.empty() ? "" : failures[0]);
  } else {
    // This stops the test on an empty list, before failures[0] is read below.
    ASSERT_EQ(failures.size(), 1u) << c.what;
    EXPECT_NE(failures[0].find(c.failure), std::string::npos) << failures[0];
  }
}

const std::string kCarries = R"({"name": "UIFlySystemIconPanel", "components": [{"type": "UIFlySystemIcon"}]})";
// The component sits on the child alone, which must not count as carried by the panel.
const std::string kBare = R"({"name": "UIFlySystemIconPanel", "components": [{"type": "Image"}],
  "children": [{"name": "FlyIcon", "components": [{"type": "UIFlySystemIcon"}]}]})";
// An unrelated template makes the scene map non-empty. That separates a missing panel, which
// fails, from an empty map, which passes even though a feature flies.
const std::string kOther = R"({"name": "X"})";

// Broken JSON is expected to give the same failure as a missing component, not an exception out of
// Run.
INSTANTIATE_TEST_SUITE_P(
    Cases, FlightPanelRule,
    ::testing::Values(FlightCase{"carried on the root", true, {{kFlight, kCarries}}, ""},
                      FlightCase{"only on a child", true, {{kFlight, kBare}}, "does not carry UIFlySystemIcon"},
                      FlightCase{"not valid JSON", true, {{kFlight, "{"}}, "does not carry UIFlySystemIcon"},
                      FlightCase{"no flight panel at all", true, {{"AddressResources/X.prefab", kOther}},
                                 "there is no template"},
                      FlightCase{"nothing flies", false, {{"AddressResources/X.prefab", kOther}}, ""},
                      FlightCase{"tables checked without templates", true, {}, ""}));

}  // namespace
