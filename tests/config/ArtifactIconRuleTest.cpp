// The check that the attribute panel's template places one icon per artifact of the table.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "config/RebirthContentRules.h"

namespace {
using Files = std::map<std::string, std::string>;
using nlohmann::json;

// The rule looks for this exact path: the last case holds the same kind of panel under another
// name and yields no failure.
const std::string kTemplate = "AddressResources/Prefabs/UI/Panel/UIAttributePanel.prefab";

// The id is passed as JSON to keep its type, so a case can give the text "102", which the rule
// counts as no id. A null leaves the field out.
json Icon(const std::string& name, const json& id) {
  json fields = json::object();
  if (!id.is_null()) fields["shenqiId"] = id;
  return {{"name", name}, {"components", json::array({{{"type", "Image"}}, {{"type", "UIAttriSQItem"}, {"fields", fields}}})}};
}

// The icons sit two levels below the root, so the rule has to search the children rather than the
// root's own components.
std::string Panel(const std::vector<json>& icons) {
  json group = {{"name", "ShenQi"}, {"children", icons}};
  return json{{"name", "UIAttributePanel"}, {"children", json::array({group})}}.dump();
}

// Checks the given assets against a table of two artifacts. Row ids 1 and 2 differ from shenqi_ids
// 101 and 102, so matching on the wrong column would show.
std::vector<std::string> Found(const Files& assets) {
  Files tables = {{"shenqi_cf.json", R"({"root":[{"id":1,"shenqi_id":101,"price":1},{"id":2,"shenqi_id":102,"price":2}]})"}};
  std::vector<std::string> out;
  // Findings of other rules are dropped, leaving this rule's messages in the order reported.
  for (auto& f : ContentCheck(tables, assets).Run({ArtifactIconTemplate()}))
    if (f.rule == "artifact-icons") out.push_back(f.ToString());
  return out;
}

TEST(ArtifactIconRule, NamesEveryIconWithoutItsArtifactAndEveryArtifactWithoutItsIcon) {
  struct Case {
    const char* what;
    Files assets;
    std::vector<std::string> failures;
  };
  // Whole messages are compared, so a case also fails on an extra finding. The icon with the text
  // id, for instance, gives one message because 101 and 102 already have their icons.
  const std::string at = kTemplate + ": [artifact-icons] ";
  const Case cases[] = {
      {"one icon per artifact", {{kTemplate, Panel({Icon("SQ101", 101), Icon("SQ102", 102)})}}, {}},
      {"an artifact without its icon", {{kTemplate, Panel({Icon("SQ101", 101)})}},
       {at + "no icon shows the artifact 102 of shenqi_cf.json"}},
      {"an icon the table lacks", {{kTemplate, Panel({Icon("SQ101", 101), Icon("SQ102", 102), Icon("SQ9", 9)})}},
       {at + "the icon SQ9 has shenqiId 9, which is no shenqi_id of shenqi_cf.json"}},
      {"two icons of one artifact", {{kTemplate, Panel({Icon("SQ101", 101), Icon("SQ102", 102), Icon("Again", 101)})}},
       {at + "the icons SQ101 and Again show the same artifact 101"}},
      {"an icon without an id", {{kTemplate, Panel({Icon("SQ101", 101), Icon("SQ102", 102), Icon("SQX", "102")})}},
       {at + "the icon SQX names no shenqiId"}},
      {"no attribute template", {{"AddressResources/Prefabs/UI/Panel/Other.prefab", Panel({Icon("SQ9", 9)})}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Found(c.assets), c.failures);
  }
}

}  // namespace
