/*
 * Builds a running game for trial panel tests and gives access to its panels. The constructor lays
 * asset roots and config tables, sets the clock, plants the saved documents and only then builds
 * the registry, so the modules start from the planted state. Enter then loads the main scene, and
 * OpenPage opens the trial panel through the panel manager. Panels load over several frames, so
 * the accessors look them up by path at each call and return null while they are absent. The
 * destructor undoes the global hooks and singletons, which would otherwise reach the next test.
 */
#include "TrialWorld.h"

#include <nlohmann/json.hpp>

#include "config/ConfigHooks.h"
#include "core/UIOpenPanelMgr.h"
#include "core/WidgetHooks.h"
#include "data/DataHooks.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/SceneManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/Screen.h"
#include "panels/trial/UIZJShiLianPanel.h"
#include "support/config/ConfigFixture.h"

namespace trial_test {

namespace {
testing_support::HarnessOptions Options() {
  testing_support::HarnessOptions o;
  o.assetsDir = testing_support::FixturePath("panels/trial");
  return o;
}

// Layers the fixture tables by file name: a later folder replaces the whole file of an earlier
// one, so the trial folder has the last word. The dialog and fight parameters are then appended to
// the merged canshu_cf.json, after the rows it already has.
std::map<std::string, std::string> Tables() {
  auto tables = testing_support::FixtureTables("data/tables");
  for (const char* layer : {"data/items", "data/equip", "fight/tables", "panels/trial/tables"})
    for (auto& [file, text] : testing_support::FixtureTables(layer)) tables[file] = text;
  auto params = nlohmann::json::parse(tables["canshu_cf.json"]);
  for (const auto& [key, value] : std::map<std::string, std::string>{{"shi_lian_window_dialog_show_interval", "5"},
                                                                      {"shi_lian_window_dialog_show_duration", "2"},
                                                                      {"shi_lian_challenge_dialog_show_interval", "8"},
                                                                      {"shi_lian_challenge_dialog_show_duration", "3"},
                                                                      {"shi_lian_challenge_dazhao_dialog_show_duration", "2"},
                                                                      {"restart_auto_atk_interval", "2"},
                                                                      {"critical_harm_num", "2"}})
    params["root"].push_back({{"key", key}, {"value", value}});
  tables["canshu_cf.json"] = params.dump();
  return tables;
}
}  // namespace

DateTime WeekDay(int day, int hour, int minute, int second) { return DateTime(2024, 1, 1 + day, hour, minute, second); }

// Only the full-clear count varies. The fastPassTime written here is the largest signed 64-bit
// value.
std::string HallDoc(int passLvCnt) {
  return R"({"gameTime":0,"fastPassTime":9223372036854775807,"maxPower":0,"passLvCnt":)" + std::to_string(passLvCnt) +
         R"(,"isCheckTime":false,"extraTime":0,"restartState":false,"shenQiList":[]})";
}

TrialWorld::TrialWorld(const WorldSetup& setup) : h(Options()) {
  engine::AssetStore::Current().AddRoot(testing_support::FixturePath("fight"));
  engine::AssetStore::Current().AddRoot(WUXIA_ASSETS_DIR);
  if (!testing_support::LoadConfigTables(Tables())) throw std::runtime_error("The trial tables did not load");
  SetClock(setup.clock);
  PlantGoldens();
  std::map<std::string, std::string> planted = {
      // The duel and trial features open.
      {"SystemOpen", R"({"data":[false,false,false,false,false,false,false,false,false,true,false,true,false,false]})"},
      {"YuQi", R"({"lv":2,"isUnlock":true})"},
      {"ZhenWuDian", HallDoc(setup.passCnt)},
  };
  // The test's own documents go in last, so one with the same key replaces the world's default,
  // including the hall document made from passCnt.
  for (const auto& [key, doc] : setup.docs) planted[key] = doc;
  Plant(planted);
  Build().CtorLastCheck();
  Flush();
  engine::Screen::SetSize(1080, 2400);
  WidgetHooks::IsToastWidget.Install([](engine::GameObject*) { return true; });
  // This hook captures the world itself, so the destructor has to reset it before the toasts
  // member goes away.
  WidgetHooks::InserTip.Install([this](engine::GameObject*, const std::string& tip) { toasts.push_back(tip); });
}

TrialWorld::~TrialWorld() {
  WidgetHooks::InserTip.Reset();
  WidgetHooks::IsToastWidget.Reset();
  PlayerData::ResetInstance();
  DataHooks::Reset();
  ConfigHooks::Reset();
}

void TrialWorld::Enter() {
  // A failed assertion here leaves Enter only; the calling test runs on unless it checks for a
  // fatal failure.
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow("AddressResources/Scenes/TrialMain.scene"));
  Frames(40);  // the fight view's hero and first monster arrive
  // The level's fight holds still (its hits would toast); the trial display resumes the battle.
  if (FightMgr* f = fightMgr()) f->PauseGame();
}

bool TrialWorld::WaitFor(const std::string& path, int frames) {
  // Stops stepping as soon as the object exists. The two extra frames run after a timeout too, and
  // the second lookup reports an object that vanished during them as missing.
  for (int i = 0; i < frames && !Obj(path); ++i) Frames(1);
  Frames(2);
  return Obj(path) != nullptr;
}

UIZJShiLian_InfoPanel* TrialWorld::OpenPage() {
  UIOpenPanelMgr::Instance()->OpenPanel(UIZJShiLianPanel::kName, nullptr);
  // The wait's result is dropped because Page returns null if the page never came, which the
  // caller can test.
  WaitFor(kPage);
  return Page();
}

UIZJShiLian_InfoPanel* TrialWorld::Page() const {
  engine::GameObject* o = Obj(kPage);
  return o ? o->GetComponent<UIZJShiLian_InfoPanel>() : nullptr;
}

UIZJShiLianFightPanel* TrialWorld::Display() const {
  engine::GameObject* o = Obj(kDisplay);
  return o ? o->GetComponent<UIZJShiLianFightPanel>() : nullptr;
}

UIZJShiLianFightResultPanel* TrialWorld::Result() const {
  engine::GameObject* o = Obj(kResult);
  return o ? o->GetComponent<UIZJShiLianFightResultPanel>() : nullptr;
}

std::vector<std::string> TrialWorld::sounds() const {
  std::vector<std::string> out;
  for (auto& v : engine::AudioSystem::Current().recorder()->voices()) out.push_back(v.clip);
  return out;
}

}  // namespace trial_test
