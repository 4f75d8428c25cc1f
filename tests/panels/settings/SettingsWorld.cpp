/*
 * Builds and takes down the small game in which the settings tests run. The tables are loaded
 * first, then a fresh player registry is created on them, and toasts are caught as strings. A test
 * sets its data, calls Enter() and taps its way to a panel; these helpers also step the frames a
 * panel needs to load.
 */
#include "panels/settings/SettingsWorld.h"

#include <nlohmann/json.hpp>

#include "config/ConfigHooks.h"
#include "core/PlatformMgr.h"
#include "core/WidgetHooks.h"
#include "data/DataHooks.h"
#include "engine/assets/SceneManager.h"
#include "support/config/ConfigFixture.h"

namespace settings_test {

namespace {
testing_support::HarnessOptions Options() {
  testing_support::HarnessOptions o;
  o.assetsDir = testing_support::FixturePath("panels/settings");
  o.settingsFile = testing_support::FixturePath("panels/settings/settings.json").string();
  return o;
}
}  // namespace

SettingsWorld::SettingsWorld(const std::map<std::string, std::string>& tableOverrides) : h(Options()) {
  auto tables = testing_support::FixtureTables("data/tables");
  for (auto& [file, text] : testing_support::FixtureTables("panels/settings/tables")) tables[file] = text;
  // The notice shown is the second of the fixture's three.
  nlohmann::json canshu = nlohmann::json::parse(tables.at("canshu_cf.json"));
  canshu["root"].push_back({{"key", "advert_id"}, {"value", "2"}});
  tables["canshu_cf.json"] = canshu.dump();
  // Overrides come last, so a test can replace a whole table, canshu_cf.json with its added row
  // included.
  for (auto& [file, text] : tableOverrides) tables[file] = text;
  if (!testing_support::LoadConfigTables(tables)) throw std::runtime_error("The settings fixture tables did not load");
  // Drops a registry left from earlier, so the new one is created on the tables just loaded.
  PlayerData::ResetInstance();
  PlayerData::Instance();
  WidgetHooks::InserTip.Install([this](engine::GameObject*, const std::string& tip) { toasts.push_back(tip); });
}

// The hook captures this fixture and must go before it does.
SettingsWorld::~SettingsWorld() {
  WidgetHooks::InserTip.Reset();
  PlayerData::ResetInstance();
  DataHooks::Reset();
  ConfigHooks::Reset();
}

void SettingsWorld::Enter() {
  engine::SceneManager::LoadSceneNow("AddressResources/Scenes/SettingsMain.scene");
  Frames(2);
}

bool SettingsWorld::TapEntry(const std::string& entry) {
  if (!h.Tap(std::string(kEntries) + "/" + entry)) return false;
  Frames(3);
  return true;
}

bool SettingsWorld::TapIn(const std::string& panel, const std::string& control) {
  if (!h.Tap(PanelPath(panel) + "/" + control)) return false;
  Frames(3);
  return true;
}

std::string SettingsWorld::Pending(DataEnum id) {
  PlatformMgr& mgr = PlatformMgr::Instance();
  // A waiting document is newer than the stored one, so it is preferred; with neither, the result
  // is empty.
  auto it = mgr._saveCacheData.find(id);
  if (it != mgr._saveCacheData.end()) return it->second;
  auto stored = fake().stored.find(DataEnumName(id));
  return stored == fake().stored.end() ? "" : stored->second;
}

}  // namespace settings_test
