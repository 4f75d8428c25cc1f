/*
 * Builds the world the ranking tests run in and takes it down again, so that no test inherits
 * tables, player data or hooks from the one before. The fake platform is in place first, then the
 * harness, the assets, the config tables and fresh player data. A test then sets progress, clock
 * or parameters, calls Enter to load the scene and Open to bring up a panel. Toasts are caught by
 * a hook and collected as plain text.
 */
#include "RankingWorld.h"

#include "config/ConfigHooks.h"
#include "core/WidgetHooks.h"
#include "core/UIOpenPanelMgr.h"
#include "data/DataHooks.h"
#include "data/Level.h"
#include "data/ZhenWuDian.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/SceneManager.h"
#include "engine/scene/Transform.h"
#include "support/config/ConfigFixture.h"

namespace ranking_test {

RankPlatformScope::RankPlatformScope() {
  // PlatformMgr owns the fake; the scope keeps only a raw pointer, renewed whenever the factory
  // runs.
  PlatformMgr::SetPlatformFactory([this] {
    auto p = std::make_unique<RankPlatform>();
    fake_ = p.get();
    return p;
  });
  PlatformMgr::ResetInstance();
  // Asking for the instance now runs the factory, so fake() has an object to return before any
  // test code touches it.
  PlatformMgr::Instance();
}

RankPlatformScope::~RankPlatformScope() {
  // The factory captures this scope, so it goes before the reset; a platform built later must not
  // call into a destroyed object.
  PlatformMgr::SetPlatformFactory(nullptr);
  PlatformMgr::ResetInstance();
}

RankItemData Row(int rank, int64_t score, const std::string& name, const std::string& userId,
                 const std::string& avatar) {
  RankItemData r;
  r.rank = rank;
  r.score = score;
  r.info.name = name;
  r.info.userId = userId;
  r.info.avatar = avatar;
  return r;
}

namespace {
testing_support::HarnessOptions Options() {
  testing_support::HarnessOptions o;
  o.assetsDir = testing_support::FixturePath("panels/ranking");
  return o;
}

// A ranking table replaces the data fixture's table of the same file name as a whole. Parameters
// are then swapped in the raw text, between the quotes after "value", so the fixture must keep the
// exact spacing of the searched head and a value must not contain a quote. An unknown key throws,
// which stops a misspelt parameter from passing unnoticed.
std::map<std::string, std::string> Tables(const std::map<std::string, std::string>& params) {
  auto tables = testing_support::FixtureTables("data/tables");
  for (auto& [file, text] : testing_support::FixtureTables("panels/ranking/tables")) tables[file] = text;
  for (const auto& [key, value] : params) {
    std::string& canshu = tables["canshu_cf.json"];
    const std::string head = "{\"key\": \"" + key + "\", \"value\": \"";
    const size_t at = canshu.find(head);
    if (at == std::string::npos) throw std::runtime_error("no parameter " + key);
    const size_t from = at + head.size();
    canshu.replace(from, canshu.find('"', from) - from, value);
  }
  return tables;
}
}  // namespace

RankingWorld::RankingWorld() : h(Options()) {
  engine::AssetStore::Current().AddRoot(WUXIA_ASSETS_DIR);
  if (!testing_support::LoadConfigTables(Tables({}))) throw std::runtime_error("The ranking fixture tables did not load");
  PlayerData::ResetInstance();
  PlayerData::Instance();
  WidgetHooks::InserTip.Install([this](engine::GameObject*, const std::string& tip) { toasts.push_back(tip); });
  WidgetHooks::IsToastWidget.Install([](engine::GameObject*) { return true; });
}

RankingWorld::~RankingWorld() {
  // The tip hook writes into this fixture's toasts and must not outlive it.
  WidgetHooks::InserTip.Reset();
  WidgetHooks::IsToastWidget.Reset();
  PlayerData::ResetInstance();
  DataHooks::Reset();
  ConfigHooks::Reset();
}

void RankingWorld::SetParams(const std::map<std::string, std::string>& values) {
  if (!testing_support::LoadConfigTables(Tables(values))) throw std::runtime_error("The parameters did not load");
}

void RankingWorld::Enter() {
  engine::SceneManager::LoadSceneNow("AddressResources/Scenes/RankingMain.scene");
  h.Step(kFrame, 2);
}

// Gives null when the scene has no panel manager, as before Enter, or when the panel has not
// appeared within the step limit.
engine::GameObject* RankingWorld::Open(const std::string& name, bool blur) {
  UIOpenPanelMgr* panels = UIOpenPanelMgr::Instance();
  if (!panels) return nullptr;
  if (blur) panels->OpenPanel(name, nullptr);
  else panels->NoBlurOpenPanelCall(name, nullptr);
  const std::string path = std::string(kPanels) + "/" + name;
  h.StepUntil([&] { return Obj(path) != nullptr; }, 3);
  // Its start runs in the next frame.
  h.Step(kFrame, 1);
  return Obj(path);
}

engine::GameObject* RankingWorld::Child(const std::string& root, const std::string& rel) {
  engine::GameObject* r = Obj(root);
  if (!r) return nullptr;
  engine::Transform* t = r->transform()->Find(rel);
  return t ? t->gameObject() : nullptr;
}

// Writes the data directly and tells no widget, so a screen that is already up has to be refreshed
// by the test.
void RankingWorld::SetProgress(int fullClears, int curLevel) {
  PlayerData::GetDataForId<ZhenWuDian>(DataEnum::ZhenWuDian)._Data.passLvCnt = fullClears;
  PlayerData::GetDataForId<Level>(DataEnum::Level)._Data.curLevel = curLevel;
}

void RankingWorld::SetClock(int year, int month, int day, int hour, int minute, int second) {
  fake().now = DateTime(year, month, day, hour, minute, second);
}

}  // namespace ranking_test
