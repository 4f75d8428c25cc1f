/*
 * Sets up what the returning-player tests run in: a fake platform, config tables merged from two
 * fixture folders, and a new player. The platform scope is declared before the harness, so the
 * fake is installed before the harness is built. The constructor loads the tables before it
 * creates the player. Enter() loads the scene separately, which leaves room for a test to plant
 * its state first. The planting helpers write straight into the player's modules, and the lookups
 * pass over objects already marked for destruction.
 */
#include "OfflineWorld.h"

#include <nlohmann/json.hpp>

#include "config/ConfigHooks.h"
#include "core/UIOpenPanelMgr.h"
#include "data/DataHooks.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/SceneManager.h"
#include "support/config/ConfigFixture.h"

namespace offline_test {

TimePlatformScope::TimePlatformScope() {
  // The manager owns the platform; fake_ only points at the latest one made.
  PlatformMgr::SetPlatformFactory([this] {
    auto p = std::make_unique<TimePlatform>();
    fake_ = p.get();
    return p;
  });
  // Dropping the instance and asking again runs the factory now, so fake() is usable in the
  // fixture's constructor.
  PlatformMgr::ResetInstance();
  PlatformMgr::Instance();
}

TimePlatformScope::~TimePlatformScope() {
  // The factory holds `this`, so it goes first, before another instance could be made through it.
  PlatformMgr::SetPlatformFactory(nullptr);
  PlatformMgr::ResetInstance();
}

namespace {
testing_support::HarnessOptions Options() {
  testing_support::HarnessOptions o;
  o.assetsDir = testing_support::FixturePath("panels/offline");
  return o;
}
}  // namespace

OfflineWorld::OfflineWorld() : h(Options()) {
  engine::AssetStore::Current().AddRoot(WUXIA_ASSETS_DIR);
  fake().now = DateTime(2024, 3, 7, 21, 5, 1);
  auto tables = testing_support::FixtureTables("data/tables");
  const std::string params = "canshu_cf.json";
  // Copied before the overlay, which replaces whole files by name and would lose these rows.
  const std::string baseParams = tables[params];
  for (auto& [file, text] : testing_support::FixtureTables("panels/offline/tables")) tables[file] = text;
  // The folder's parameters join the data fixture's.
  nlohmann::json merged = nlohmann::json::parse(baseParams);
  const nlohmann::json extra = nlohmann::json::parse(tables[params]);
  for (const auto& row : extra["root"]) merged["root"].push_back(row);
  tables[params] = merged.dump();
  if (!testing_support::LoadConfigTables(tables)) throw std::runtime_error("The offline fixture tables did not load");
  PlayerData::ResetInstance();
  PlayerData::Instance();
}

OfflineWorld::~OfflineWorld() {
  recorder.reset();
  PlayerData::ResetInstance();
  DataHooks::Reset();
  ConfigHooks::Reset();
}

void OfflineWorld::Enter() {
  engine::SceneManager::LoadSceneNow("AddressResources/Scenes/OfflineMain.scene");
  // The toast widget stands in the new scene's canvas.
  recorder.reset();
  // The old recorder was reset first because a plain assignment would build the new one while the
  // old one still lived.
  recorder = std::make_unique<testing_support::ToastRecorder>();
  h.Step(kFrame, 4);
}

engine::GameObject* OfflineWorld::Panel(const std::string& name) {
  engine::GameObject* mgr = engine::GameObject::Find(kPanels);
  if (!mgr) return nullptr;
  for (int i = 0; i < mgr->childCount(); ++i) {
    engine::GameObject* c = mgr->GetChild(i);
    // A closed panel can stay among the children until its destruction is carried out.
    if (c->name() == name && !c->IsDestroyPending()) return c;
  }
  return nullptr;
}

int OfflineWorld::Backdrops() {
  engine::GameObject* mgr = engine::GameObject::Find(kPanels);
  int n = 0;
  for (int i = 0; mgr && i < mgr->childCount(); ++i) {
    engine::GameObject* c = mgr->GetChild(i);
    if (c->name() == UIOpenPanelMgr::kGrabPanelName && !c->IsDestroyPending()) ++n;
  }
  return n;
}

// The rewards are kept twice, as text in the saved data and as numbers beside it, and both must
// agree.
void OfflineWorld::PlantReward(int64_t seconds, long yuqi, long fangshi, int32_t refreshes) {
  OfflineReward& m = offline();
  m._Data.OfflineTime = seconds;
  m._Data.yuqiReward = std::to_string(yuqi);
  m._Data.fangshiReward = std::to_string(fangshi);
  m._Data.refreshCntReward = refreshes;
  m.yuqiReward = yuqi;
  m.fangshiReward = fangshi;
  m.refreshCntReward = refreshes;
}

void OfflineWorld::SetSignInDay(int day, bool open) {
  signIn()._Data.day = day;
  signIn()._Data.award_cnt = open ? 1 : 0;
}

}  // namespace offline_test
