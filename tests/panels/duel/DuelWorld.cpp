/*
 * Sets up and takes down the surroundings the duel panel tests run in. The constructor loads
 * layered config tables, plants module documents, builds the modules from them and routes toasts
 * into a list; the destructor resets that state. A test then calls Enter to load the main scene,
 * OpenFight to bring up the fight panel, and RunUntilStarted to step frames until the duel is
 * under way. SetPower and HoldReadyAfter wrap hooks already in place, so that one attribute or the
 * fighters' ready reports can be controlled while the rest still goes through the earlier handler.
 */
#include "DuelWorld.h"

#include "battle/BattleHooks.h"
#include "config/ConfigEnums.h"
#include "core/GameHooks.h"
#include "config/ConfigHooks.h"
#include "core/GlobalFunc.h"
#include "core/UIOpenPanelMgr.h"
#include "core/WidgetHooks.h"
#include "data/DataHooks.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/SceneManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/Screen.h"
#include "support/config/ConfigFixture.h"

namespace duel_test {

namespace {
testing_support::HarnessOptions Options() {
  testing_support::HarnessOptions o;
  o.assetsDir = testing_support::FixturePath("panels/duel");
  return o;
}

// A later layer replaces a whole file of the same name, so "panels/duel/tables" wins over the four
// sources before it; rows are not merged.
std::map<std::string, std::string> Tables() {
  auto tables = testing_support::FixtureTables("data/tables");
  for (const char* layer : {"data/items", "data/equip", "fight/tables", "panels/duel/tables"})
    for (auto& [file, text] : testing_support::FixtureTables(layer)) tables[file] = text;
  return tables;
}
}  // namespace

DuelWorld::DuelWorld(const std::map<std::string, std::string>& docs) : h(Options()) {
  engine::AssetStore::Current().AddRoot(testing_support::FixturePath("fight"));
  engine::AssetStore::Current().AddRoot(WUXIA_ASSETS_DIR);
  if (!testing_support::LoadConfigTables(Tables())) throw std::runtime_error("The duel tables did not load");
  PlantGoldens();
  std::map<std::string, std::string> planted = {
      {"SystemOpen", R"({"data":[false,false,false,false,false,false,false,false,false,true,false,false,false,false]})"},
      {"YuQi", R"({"lv":2,"isUnlock":true})"},
  };
  // The caller's documents replace the defaults key by key and as a whole: passing "YuQi" drops
  // the level 2 document above.
  for (const auto& [key, doc] : docs) planted[key] = doc;
  Plant(planted);
  Build().CtorLastCheck();
  Flush();
  engine::Screen::SetSize(1080, 2400);
  WidgetHooks::IsToastWidget.Install([](engine::GameObject*) { return true; });
  // The hook captures this world, so the destructor has to reset it before the list goes away.
  WidgetHooks::InserTip.Install([this](engine::GameObject*, const std::string& tip) { toasts.push_back(tip); });
}

DuelWorld::~DuelWorld() {
  WidgetHooks::InserTip.Reset();
  WidgetHooks::IsToastWidget.Reset();
  PlayerData::ResetInstance();
  DataHooks::Reset();
  ConfigHooks::Reset();
}

void DuelWorld::Enter() {
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow("AddressResources/Scenes/DuelMain.scene"));
  Frames(40);  // the fight view's hero and first monster arrive
  // The level's fight holds still: its hits would take the scripted draws and toast.
  if (FightMgr* f = fightMgr()) f->PauseGame();
}

// Gives the panel up to ten frames to appear and returns null if it does not.
UIDuiJueFightPanel* DuelWorld::OpenFight() {
  UIOpenPanelMgr::Instance()->NoBlurOpenPanelCall(UIDuiJueFightPanel::kName, nullptr);
  for (int i = 0; i < 10 && !Fight(); ++i) Frames(1);
  Frames(1);  // Start runs before the first Update
  return Fight();
}

UIDuiJueFightPanel* DuelWorld::Fight() const {
  engine::GameObject* o = Obj(kFightPanel);
  return o ? o->GetComponent<UIDuiJueFightPanel>() : nullptr;
}

UIDuiJueFightResultPanel* DuelWorld::Result() const {
  engine::GameObject* o = Obj(kResultPanel);
  return o ? o->GetComponent<UIDuiJueFightResultPanel>() : nullptr;
}

// The state is tested before each frame and once more after the last, so a start in the final
// frame still counts. The default 5 seconds come to about 300 frames.
bool DuelWorld::RunUntilStarted(float seconds) {
  for (int i = 0, n = static_cast<int>(seconds / kFrame); i < n; ++i) {
    if (Fight() && Fight()->isStart) return true;
    Frames(1);
  }
  return Fight() && Fight()->isStart;
}

int64_t DuelWorld::HeroPower() const { return GlobalFunc::GetAttributeValue(static_cast<int>(EAttribute::Power)); }

void DuelWorld::SetPower(int64_t power) {
  // The current handler is taken before the new one is installed; looked up inside the lambda it
  // would find itself and recurse.
  auto others = GameHooks::GetAttributeValue.Current();
  GameHooks::GetAttributeValue.Install([others, power](int attribute) -> int64_t {
    return attribute == static_cast<int>(EAttribute::Power) ? power : others(attribute);
  });
}

// With pass = 1 the first report has count 0 and is delivered, while the second has count 1 and is
// held. The count is not reset by ReleaseHeld, so later reports are held too.
void DuelWorld::HoldReadyAfter(int pass) {
  auto deliver = BattleHooks::DuelOwnerOnReady.Current();
  BattleHooks::DuelOwnerOnReady.Install([this, deliver, pass](engine::GameObject* owner) {
    if (readyReports++ < pass) deliver(owner);
    else ++heldReports;
  });
}

// The owners of held reports are not kept; each one becomes an OnReady call on the open fight
// panel. Without a panel the count still runs down to zero and the reports are dropped.
void DuelWorld::ReleaseHeld() {
  for (; heldReports > 0; --heldReports)
    if (UIDuiJueFightPanel* p = Fight()) p->OnReady();
}

std::vector<std::string> DuelWorld::sounds() const {
  std::vector<std::string> out;
  for (auto& v : engine::AudioSystem::Current().recorder()->voices()) out.push_back(v.clip);
  return out;
}

}  // namespace duel_test
