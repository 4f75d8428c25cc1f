/*
 * Builds and tears down the world that the interface tests run in. The constructor loads the
 * merged config tables, puts the scripted mission module in place of the real one, rebuilds the
 * player data and hooks the toasts before it loads the scene, so the widgets start against
 * finished data. The destructor removes the listeners first and then resets the hooks and
 * singletons.
 */
#include "UiWorld.h"

#include "config/ConfigHooks.h"
#include "core/WidgetHooks.h"
#include "data/DataHooks.h"
#include "engine/assets/SceneManager.h"
#include "support/config/ConfigFixture.h"

namespace ui_test {

namespace {
testing_support::HarnessOptions Options() {
  testing_support::HarnessOptions o;
  o.assetsDir = testing_support::FixturePath("ui");
  return o;
}
}  // namespace

UiWorld::UiWorld() : h(Options()) {
  auto tables = testing_support::FixtureTables("data/tables");
  // On an equal file name the interface table replaces the data table.
  for (auto& [file, text] : testing_support::FixtureTables("ui/tables")) tables[file] = text;
  if (!testing_support::LoadConfigTables(tables)) throw std::runtime_error("The interface fixture tables did not load");
  // These are static and would otherwise carry answers over from an earlier test.
  RedMission::red.clear();
  RedMission::runs.clear();
  auto modules = PlayerData::GameModules();
  for (auto& make : modules)
    if (make()->GetId() == DataEnum::Mission) make = [] { return std::make_unique<RedMission>(); };
  PlayerData::UseModules(modules);
  PlayerData::ResetInstance();
  PlayerData::Instance();
  // Toasts are noted as they are queued on the stacked-toast widget.
  WidgetHooks::InserTip.Install([this](engine::GameObject*, const std::string& tip) { toasts.push_back(tip); });
  engine::SceneManager::LoadSceneNow("AddressResources/Scenes/UiWidgets.scene");
  h.Step(kFrame, 2);
}

UiWorld::~UiWorld() {
  // The bound actions write into lists owned by the test body, which are gone by now.
  for (auto& [type, action] : listeners_) EventManager::Instance().RemoveEventListener(type, action);
  WidgetHooks::InserTip.Reset();
  PlayerData::ResetInstance();
  PlayerData::UseModules({});
  DataHooks::Reset();
  ConfigHooks::Reset();
}

void UiWorld::Listen(CV_EventType type, std::vector<std::string>& into) {
  // One owner per listener, so two lists of one event are two listeners.
  auto owner = std::make_shared<int>(0);
  owners_.push_back(owner);
  // The list is captured by reference and must outlive the last event. Three empty texts are noted
  // as "FlushLevel(,,)".
  EventAction a = EventAction::Bind(owner.get(), [&into, type](const std::string& x, const std::string& y,
                                                               const std::string& z) {
    into.push_back(CV_EventTypeName(type) + "(" + x + "," + y + "," + z + ")");
  });
  EventManager::Instance().AddEventListener(type, a);
  listeners_.emplace_back(type, a);
}

std::vector<std::string> UiWorld::Toasts() { return toasts; }

}  // namespace ui_test
