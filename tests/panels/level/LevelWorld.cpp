/*
 * Builds the world the level panel tests run in and gives them short ways to drive a boss fight
 * and read panels. The tables are merged first and handed to the fight fixture, then the template
 * roots and the panel manager are added, and the fight view is opened last. Tests set the level
 * data, call BossUp and then Kill or report a result, and run frames until a panel arrives. The
 * readers accept missing objects and return a plain value for them, so a failed lookup shows up as
 * a failed expectation.
 */
#include "LevelWorld.h"

#include <nlohmann/json.hpp>

#include "battle/EnemyCreator.h"
#include "config/HelperMgr.h"
#include "config/LevelHelper.h"
#include "core/CountingTimeBox.h"
#include "core/UIOpenPanelMgr.h"
#include "engine/assets/AssetStore.h"
#include "engine/ui/Text.h"
#include "panels/level/UIBossPanel.h"
#include "support/config/ConfigFixture.h"
#include "ui/UIItem.h"

namespace level_test {

namespace {
// Tables are laid over in two ways: those in level/tables replace a table of the same name, those
// in level/more add their rows to it.
void LevelTables(std::map<std::string, std::string>& tables) {
  for (auto& [file, text] : testing_support::FixtureTables("level/tables")) tables[file] = text;
  for (auto& [file, text] : testing_support::FixtureTables("level/more")) {
    // Indexing the map creates an empty text for an unknown name. Such a table starts from an
    // empty root list, since parsing an empty text would throw.
    auto doc = nlohmann::json::parse(tables[file].empty() ? std::string(R"({"root":[]})") : tables[file]);
    const auto more = nlohmann::json::parse(text);
    for (const auto& row : more["root"]) doc["root"].push_back(row);
    tables[file] = doc.dump();
  }
  // This comes after both passes, because the first may replace the whole table and would take the
  // changed value with it.
  auto canshu = nlohmann::json::parse(tables["canshu_cf.json"]);
  for (auto& row : canshu["root"])
    if (row["key"] == "pass_lv_id") row["value"] = "3";  // the fixture's three levels make a run
  tables["canshu_cf.json"] = canshu.dump();
}
}  // namespace

// The shipped panel templates come before the fight fixture's empty ones.
LevelWorld::LevelWorld(const std::map<std::string, std::string>& docs)
    : FightFixture(testing_support::FixturePath("level"), docs, &LevelTables) {
  engine::AssetStore::Current().AddRoot(WUXIA_ASSETS_DIR);
  engine::AssetStore::Current().AddRoot(testing_support::FixturePath("fight"));
  // OpenPanel goes through the manager's instance, so the component has to exist before a test
  // opens a panel.
  openPanels->AddComponent<UIOpenPanelMgr>()->useBlur = false;
  Open("Prefabs/LevelBossView.prefab");
}

LevelWorld::~LevelWorld() = default;

engine::GameObject* LevelWorld::OpenPanel(const std::string& name) {
  UIOpenPanelMgr::Instance()->OpenPanel(name, nullptr);
  // The panel is looked up after three frames, and the result is null if it has not arrived by
  // then.
  Step(3);
  return Panel(name);
}

std::string LevelWorld::TextAt(engine::GameObject* root, const std::string& path) {
  engine::GameObject* obj = root ? (path.empty() ? root : root->FindChild(path)) : nullptr;
  auto* text = obj ? obj->GetComponent<engine::Text>() : nullptr;
  return text ? text->text() : "<none>";
}

bool LevelWorld::ActiveAt(engine::GameObject* root, const std::string& path) {
  engine::GameObject* obj = root ? root->FindChild(path) : nullptr;
  // A missing object counts as inactive, so a false result does not prove that the path exists.
  return obj && obj->activeSelf();
}

std::vector<std::string> LevelWorld::Cells(engine::GameObject* parent) {
  std::vector<std::string> out;
  if (!parent) return out;
  for (int i = 0; i < parent->childCount(); ++i) {
    engine::GameObject* child = parent->GetChild(i);
    auto* item = child->GetComponent<UIItem>();
    // Children without a UIItem and hidden cells are skipped, so an index in the result may differ
    // from the child index.
    if (item && child->activeSelf()) out.push_back(std::to_string(item->Id()) + " x " + std::to_string(item->Cnt()));
  }
  return out;
}

UIBossPanel* LevelWorld::Display() const { return fight->bossPanel->GetComponent<UIBossPanel>(); }

CountingTimeBox* LevelWorld::Countdown() const {
  engine::GameObject* box = fight->bossPanel->FindChild("TimeBox");
  return box ? box->GetComponent<CountingTimeBox>() : nullptr;
}

void LevelWorld::BossUp() {
  // The boss is chosen from the current level at this moment, so a test has to set `curLevel`
  // before the call.
  fight->StartBoss(HelperMgr::Get<LevelHelper>().GetBoss(Lv().GetCurLevel()));
  Run(0.6f);
}

// One huge hit ends the fight without playing it. No frames run here, so the caller has to step
// before looking for a panel.
void LevelWorld::Kill() { fight->GetEnemyCreator()->Hurt(1e9f, false); }

void LevelWorld::Own(std::initializer_list<int> artifacts) {
  for (int id : artifacts) Artifacts().AddShenQi(id);
}

}  // namespace level_test
