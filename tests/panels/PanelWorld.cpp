/*
 * Puts a test on a known world and takes it down again. The constructor swaps in a fake platform,
 * loads the fixture tables and rebuilds the player data over them; the test then plants its state
 * and calls Enter, which loads the scene that reads it. Toasts and the bus events asked for
 * through Listen end up in one journal, so that tests can check their order. The destructor undoes
 * the global hooks, singletons and listeners, which would otherwise leak into the next test.
 */
#include "PanelWorld.h"

#include "config/ConfigHooks.h"
#include "core/WidgetHooks.h"
#include "data/DataHooks.h"
#include "engine/assets/SceneManager.h"
#include "support/config/ConfigFixture.h"

namespace panels_test {

ClockPlatformScope::ClockPlatformScope() {
  PlatformMgr::SetPlatformFactory([this] {
    auto p = std::make_unique<ClockPlatform>();
    // The platform manager owns the object; this plain pointer is only for the test's access and
    // is valid until the manager is reset.
    fake_ = p.get();
    return p;
  });
  PlatformMgr::ResetInstance();
  PlatformMgr::Instance();
}

ClockPlatformScope::~ClockPlatformScope() {
  // The factory captures this scope, so it is removed before the reset and cannot be called once
  // the scope is gone.
  PlatformMgr::SetPlatformFactory(nullptr);
  PlatformMgr::ResetInstance();
}

namespace {
testing_support::HarnessOptions Options() {
  testing_support::HarnessOptions o;
  o.assetsDir = testing_support::FixturePath("panels");
  return o;
}
}  // namespace

// The platform member is declared before h, so the fake is in place when the harness starts.
PanelWorld::PanelWorld() : h(Options()) {
  auto tables = testing_support::FixtureTables("data/tables");
  // Assigning by file name lets a panels table replace the data table of the same name, while the
  // other data tables stay.
  for (auto& [file, text] : testing_support::FixtureTables("panels/tables")) tables[file] = text;
  if (!testing_support::LoadConfigTables(tables)) throw std::runtime_error("The panels fixture tables did not load");
  PlayerData::ResetInstance();
  PlayerData::Instance();
  WidgetHooks::InserTip.Install([this](engine::GameObject*, const std::string& tip) {
    toasts.push_back(tip);
    journal.push_back("toast " + tip);
  });
}

PanelWorld::~PanelWorld() {
  // The actions write to this fixture's journal, so they have to leave the bus before the fixture
  // goes.
  for (auto& [type, action] : listeners_) EventManager::Instance().RemoveEventListener(type, action);
  WidgetHooks::InserTip.Reset();
  PlayerData::ResetInstance();
  DataHooks::Reset();
  ConfigHooks::Reset();
}

void PanelWorld::Enter() {
  engine::SceneManager::LoadSceneNow("AddressResources/Scenes/PanelsMain.scene");
  h.Step(kFrame, 2);
}

void PanelWorld::MakeCurrent(int id, int tarValue) {
  missions()._Data.curMissionId = id;
  missions()._Data.curMissionTarValue = tarValue;
  missions()._Data.isAllFinish = false;
}

void PanelWorld::Listen(CV_EventType type, std::vector<std::string>& into) {
  // A fresh object per call gives each listener an owner address of its own; owners_ keeps it
  // alive as long as the fixture.
  auto owner = std::make_shared<int>(0);
  owners_.push_back(owner);
  EventAction a = EventAction::Bind(owner.get(), [this, &into, type](const std::string& x, const std::string& y,
                                                                     const std::string& z) {
    into.push_back(CV_EventTypeName(type) + "(" + x + "," + y + "," + z + ")");
    journal.push_back(CV_EventTypeName(type));
  });
  EventManager::Instance().AddEventListener(type, a);
  listeners_.emplace_back(type, a);
}

}  // namespace panels_test
