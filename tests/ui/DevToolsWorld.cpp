/*
 * Builds the world that the developer-tools tests run in and tears it down again. The platform
 * scope puts a fake platform in place first, then the constructor adds asset roots, loads the
 * merged tables, renews the player data and hooks the toasts. Enter() then loads the main scene
 * and the fight view, and the small helpers drive input and read stored documents. The hooks and
 * singletons are shared by the whole process, so the destructors put them back.
 */
#include "DevToolsWorld.h"

#include <nlohmann/json.hpp>

#include "config/ConfigHooks.h"
#include "core/PlatformMgr.h"
#include "core/WidgetHooks.h"
#include "data/DataHooks.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneManager.h"
#include "engine/host/Automation.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Screen.h"
#include "support/config/ConfigFixture.h"

namespace devtools_test {

namespace {
testing_support::HarnessOptions Options() {
  testing_support::HarnessOptions o;
  o.assetsDir = testing_support::FixturePath("ui/gm");
  return o;
}

// Each later layer replaces a table of the same file name, so the order of the list decides which
// content wins.
std::map<std::string, std::string> Tables() {
  auto tables = testing_support::FixtureTables("data/tables");
  for (const char* layer : {"data/items", "data/equip", "fight/tables"})
    for (auto& [file, text] : testing_support::FixtureTables(layer)) tables[file] = text;
  // The ladder ends with the fight fixture's third level; the fight's own parameters.
  auto canshu = nlohmann::json::parse(tables["canshu_cf.json"]);
  for (auto& row : canshu["root"])
    if (row["key"] == "pass_lv_id") row["value"] = "3";
  canshu["root"].push_back({{"key", "restart_auto_atk_interval"}, {"value", "2"}});
  canshu["root"].push_back({{"key", "critical_harm_num"}, {"value", "2"}});
  tables["canshu_cf.json"] = canshu.dump();
  return tables;
}
}  // namespace

DevToolsWorld::PlatformScope::PlatformScope() {
  DevPlatform::developerMode = true;
  PlatformMgr::SetPlatformFactory([this] {
    auto p = std::make_unique<DevPlatform>();
    fake = p.get();
    // A fixed clock, so the simulated time's log line is the same every run.
    p->now = DateTime(2024, 3, 7, 21, 5, 1);
    return p;
  });
  // The factory must be set before the reset: the next Instance() call then builds through it,
  // which also fills `fake`.
  PlatformMgr::ResetInstance();
  PlatformMgr::Instance();
}

DevToolsWorld::PlatformScope::~PlatformScope() {
  PlatformMgr::SetPlatformFactory(nullptr);
  PlatformMgr::ResetInstance();
  DevPlatform::developerMode = true;
}

// Members are made in declaration order, so the fake platform and the log capture exist before the
// harness starts, and they outlive it.
DevToolsWorld::DevToolsWorld() : h(Options()) {
  engine::AssetStore::Current().AddRoot(testing_support::FixturePath("fight"));
  engine::AssetStore::Current().AddRoot(WUXIA_ASSETS_DIR);
  // A fatal gtest assertion cannot be used in a constructor, so a failed load throws instead.
  if (!testing_support::LoadConfigTables(Tables())) throw std::runtime_error("The developer-tools tables did not load");
  PlayerData::ResetInstance();
  PlayerData::Instance().CtorLastCheck();
  engine::Screen::SetSize(1080, 2400);
  // Toasts are noted as they reach the toast widget.
  WidgetHooks::IsToastWidget.Install([](engine::GameObject*) { return true; });
  WidgetHooks::InserTip.Install([this](engine::GameObject*, const std::string& tip) { toasts.push_back(tip); });
}

DevToolsWorld::~DevToolsWorld() {
  // These hooks capture or serve this object and must not stay installed after it.
  WidgetHooks::InserTip.Reset();
  WidgetHooks::IsToastWidget.Reset();
  PlayerData::ResetInstance();
  DataHooks::Reset();
  ConfigHooks::Reset();
}

void DevToolsWorld::Enter() {
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow("AddressResources/Scenes/GmMain.scene"));
  auto view = engine::AssetStore::Current().LoadSync<engine::TemplateAsset>("Prefabs/FightView.prefab");
  ASSERT_TRUE(view);
  engine::GameObject* fight = engine::Instantiate(*view, Obj("Canvas/RootPanel"));
  ASSERT_TRUE(fight);
  // The view stays below the main panel, as in the game.
  fight->transform()->SetSiblingIndex(0);
  Frames(10);
}

bool DevToolsWorld::Tap(const std::string& path) {
  bool reached = h.Tap(path);
  Frames(2);
  return reached;
}

void DevToolsWorld::Type(const std::string& path, const std::string& text) {
  auto* field = Comp<engine::InputField>(path);
  ASSERT_TRUE(field) << path;
  field->SetText(text);
}

std::string DevToolsWorld::Stored(const std::string& key) {
  // Saves wait in a cache, so without this flush the fake could still hold an older document. A
  // key never stored gives an empty string.
  PlatformMgr::Instance().FlushSaveCache();
  return platform().stored[key];
}

void DevToolsWorld::Press(engine::KeyCode key) {
  engine::Input::KeyPressed(key);
  Frames(1);
  engine::Input::KeyReleased(key);
  Frames(1);
}

}  // namespace devtools_test
