// The check that every slot of the tower's panel template is a slot of the tower table.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "config/TowerContentRules.h"

namespace {
using Files = std::map<std::string, std::string>;
using nlohmann::json;

const std::string kTemplate = "AddressResources/Prefabs/UI/Panel/UILingLongTaPanel.prefab";

// A null id leaves slotId out, and any other JSON value is written as it is, which lets a case
// give a slot an id of the wrong type. The slot item is the second component, behind an Image.
json Slot(const std::string& name, const json& id) {
  json fields = json::object();
  if (!id.is_null()) fields["slotId"] = id;
  return {{"name", name}, {"components", json::array({{{"type", "Image"}}, {{"type", "UILingLongTaItem"}, {"fields", fields}}})}};
}

// A tower of one layer holding these slots.
std::string Tower(const std::vector<json>& slots) {
  json layer = {{"name", "Layer1"}, {"children", slots}};
  return json{{"name", "UILingLongTaPanel"}, {"children", json::array({layer})}}.dump();
}

std::vector<std::string> Found(const Files& assets) {
  // The slot ids 101 and 102 differ from the row ids 1 and 2, so a rule that compared with the
  // wrong column would report the good slots too.
  Files tables = {{"ling_long_ta_cf.json", R"({"root":[{"id":1,"slot_id":101,"layer":1,"resume":1},)"
                                           R"({"id":2,"slot_id":102,"layer":1,"resume":2}]})"}};
  std::vector<std::string> out;
  // Keeps the messages of this rule in the order reported, which is the order the cases list them
  // in.
  for (auto& f : ContentCheck(tables, assets).Run({TowerSlotTemplate()}))
    if (f.rule == "tower-slots") out.push_back(f.ToString());
  return out;
}

// SlotY holds the text "102" and is reported like SlotX, which has no id at all: only a number
// counts, although 102 is in the table. In the same case Slot101 draws no message, so one bad slot
// does not condemn its neighbours. A panel without slots is a failure of its own, since it would
// otherwise pass with nothing compared.
TEST(TowerSlotRule, NamesEverySlotTheTableLacks) {
  struct Case {
    const char* what;
    Files assets;
    std::vector<std::string> failures;
  };
  // The message names the template and not the table, because the slot that has to be corrected is
  // in the template.
  const std::string at = kTemplate + ": [tower-slots] ";
  const Case cases[] = {
      {"slots of the table", {{kTemplate, Tower({Slot("Slot101", 101), Slot("Slot102", 102)})}}, {}},
      {"a slot the table lacks",
       {{kTemplate, Tower({Slot("Slot101", 101), Slot("Slot301", 301)})}},
       {at + "the slot Slot301 has slotId 301, which is no slot_id of ling_long_ta_cf.json"}},
      {"a slot without an id",
       {{kTemplate, Tower({Slot("Slot101", 101), Slot("SlotX", nullptr), Slot("SlotY", "102")})}},
       {at + "the slot SlotX names no slotId", at + "the slot SlotY names no slotId"}},
      {"a tower without slots", {{kTemplate, Tower({})}}, {at + "the tower panel holds no UILingLongTaItem slot"}},
      // Other templates are no business of this rule; a check without the tower template has nothing to check.
      {"no tower template", {{"AddressResources/Prefabs/UI/Panel/Other.prefab", Tower({Slot("Slot9", 9)})}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Found(c.assets), c.failures);
  }
}

}  // namespace
