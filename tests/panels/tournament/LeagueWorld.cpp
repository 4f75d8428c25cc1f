/*
 * Backs the tournament and regional panel tests with a platform that journals requests, a few row
 * builders and a test world. Construction installs the platform before the harness starts, then
 * loads the layered tables and rebuilds the player data. A test next sets parameters, clock and
 * progress, calls Enter to load the scene with the panel manager, and only then opens panels.
 * Requests made by those panels pass through one handler, which answers them, holds them for
 * Release or drops them. Teardown undoes the global hooks and singletons, so the next test starts
 * from its own state.
 */
#include "LeagueWorld.h"

#include "config/ConfigHooks.h"
#include "core/UIOpenPanelMgr.h"
#include "core/WidgetHooks.h"
#include "data/Currency.h"
#include "data/DataHooks.h"
#include "data/Level.h"
#include "data/ZhenWuDian.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/SceneManager.h"
#include "engine/scene/Transform.h"
#include "support/config/ConfigFixture.h"

namespace league_test {

// The name is journalled before the callback runs, so a request made inside an answer lands after
// the one that caused it. With Never the call is dropped, yet its name still appears in the
// journal.
void LeaguePlatform::Handle(const std::string& name, How how, const Action& call) {
  // The watched state is sampled only when a request arrives, and sawClean_ latches, so one
  // platform notes "CheckClean" at most once however many panels it serves.
  if (!sawClean_ && cleaned && cleaned()) {
    journal.push_back("CheckClean");
    sawClean_ = true;
  }
  journal.push_back(name);
  if (how == How::AtOnce) {
    if (call) call();
  } else if (how == How::Later) {
    held_.push_back({name, call});
  }
}

// Matches by prefix: "upload" releases both "upload wulin keep" and "upload shili", while "time"
// leaves uploads held.
void LeaguePlatform::Release(const std::string& kind) {
  // The due calls are moved out before any of them runs, because a callback may push a new request
  // into held_ and invalidate the iterator. Such a new request stays held until the next Release.
  std::vector<Action> due;
  for (auto it = held_.begin(); it != held_.end();) {
    if (it->name.rfind(kind, 0) == 0) {
      due.push_back(std::move(it->call));
      it = held_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& call : due)
    if (call) call();
}

size_t LeaguePlatform::Held(const std::string& kind) const {
  size_t n = 0;
  for (const auto& h : held_) n += h.name.rfind(kind, 0) == 0;
  return n;
}

LeaguePlatformScope::LeaguePlatformScope() {
  PlatformMgr::SetPlatformFactory([this] {
    auto p = std::make_unique<LeaguePlatform>();
    // PlatformMgr receives the ownership; fake_ is a plain pointer that stays valid only until the
    // instance is reset.
    fake_ = p.get();
    return p;
  });
  PlatformMgr::ResetInstance();
  // Creating the instance at once runs the factory, so fake_ is set before a test first calls
  // fake().
  PlatformMgr::Instance();
}

LeaguePlatformScope::~LeaguePlatformScope() {
  // The factory captures this scope, so it is removed first; otherwise a later instance could be
  // built through a dangling pointer.
  PlatformMgr::SetPlatformFactory(nullptr);
  PlatformMgr::ResetInstance();
}

RankItemData Row(int rank, int64_t score, const std::string& name, const std::string& userId) {
  RankItemData r;
  r.rank = rank;
  r.score = score;
  r.info.name = name;
  r.info.userId = userId;
  return r;
}

ShiLiRankItemData Province(const std::string& province, int64_t score) {
  ShiLiRankItemData p;
  p.province = province;
  p.score = score;
  return p;
}

namespace {
testing_support::HarnessOptions Options() {
  testing_support::HarnessOptions o;
  o.assetsDir = testing_support::FixturePath("panels/tourney");
  return o;
}

// Later layers replace whole files of the same name, so the tourney fixture wins over ranking, and
// ranking over the base tables. The parameters are then patched into the text of canshu_cf.json.
std::map<std::string, std::string> Tables(const std::map<std::string, std::string>& params) {
  auto tables = testing_support::FixtureTables("data/tables");
  for (const char* layer : {"panels/ranking/tables", "panels/tourney/tables"})
    for (auto& [file, text] : testing_support::FixtureTables(layer)) tables[file] = text;
  for (const auto& [key, value] : params) {
    std::string& canshu = tables["canshu_cf.json"];
    // The search depends on this exact spacing and key order. For the key "shili_reward_week" and
    // the value "7", everything between the opening quote of the value and the next quote becomes
    // 7.
    const std::string head = "{\"key\": \"" + key + "\", \"value\": \"";
    const size_t at = canshu.find(head);
    // An unknown key throws, so a misspelt parameter cannot leave a test running on the fixture's
    // default.
    if (at == std::string::npos) throw std::runtime_error("no parameter " + key);
    const size_t from = at + head.size();
    canshu.replace(from, canshu.find('"', from) - from, value);
  }
  return tables;
}
}  // namespace

LeagueWorld::LeagueWorld() : h(Options()) {
  engine::AssetStore::Current().AddRoot(WUXIA_ASSETS_DIR);
  if (!testing_support::LoadConfigTables(Tables({}))) throw std::runtime_error("The league fixture tables did not load");
  PlayerData::ResetInstance();
  PlayerData::Instance();
  WidgetHooks::InserTip.Install([this](engine::GameObject*, const std::string& tip) { toasts.push_back(tip); });
  WidgetHooks::IsToastWidget.Install([](engine::GameObject*) { return true; });
}

// This body runs before the members are destroyed, so the toast hook, which captures this, is gone
// before toasts is, and the player data is reset while the fake platform still exists.
LeagueWorld::~LeagueWorld() {
  WidgetHooks::InserTip.Reset();
  WidgetHooks::IsToastWidget.Reset();
  PlayerData::ResetInstance();
  DataHooks::Reset();
  ConfigHooks::Reset();
}

// Starts again from the fixture files each time, so values from an earlier call are lost.
// Parameters needed together must go into one call.
void LeagueWorld::SetParams(const std::map<std::string, std::string>& values) {
  if (!testing_support::LoadConfigTables(Tables(values))) throw std::runtime_error("The parameters did not load");
}

void LeagueWorld::Enter() {
  engine::SceneManager::LoadSceneNow("AddressResources/Scenes/TourneyMain.scene");
  Frames(2);
}

// Returns null when no panel manager exists, which is why Enter comes first, or when the panel has
// not appeared within the wait.
engine::GameObject* LeagueWorld::Open(const std::string& name, bool blur) {
  UIOpenPanelMgr* panels = UIOpenPanelMgr::Instance();
  if (!panels) return nullptr;
  if (blur) panels->OpenPanel(name, nullptr);
  else panels->NoBlurOpenPanelCall(name, nullptr);
  h.StepUntil([&] { return Obj(PanelPath(name)) != nullptr; }, 3);
  Frames(1);
  return Obj(PanelPath(name));
}

engine::GameObject* LeagueWorld::Child(const std::string& root, const std::string& rel) {
  engine::GameObject* r = Obj(root);
  if (!r) return nullptr;
  engine::Transform* t = r->transform()->Find(rel);
  return t ? t->gameObject() : nullptr;
}

int LeagueWorld::OpenCount(const std::string& name) {
  engine::GameObject* root = Obj(kPanels);
  if (!root) return 0;
  int n = 0;
  for (int i = 0; i < root->childCount(); ++i) {
    engine::GameObject* c = root->GetChild(i);
    // A closed panel can remain a child until its destruction is carried out, so objects pending
    // destruction are left out of the count.
    n += c->name() == name && !c->IsDestroyPending();
  }
  return n;
}

void LeagueWorld::SetClock(int year, int month, int day, int hour, int minute, int second) {
  fake().now = DateTime(year, month, day, hour, minute, second);
}

// Writes the fields directly and triggers no event here, so a widget that is already on screen has
// to be asked to look again.
void LeagueWorld::SetProgress(int fullClears, int curLevel) {
  PlayerData::GetDataForId<ZhenWuDian>(DataEnum::ZhenWuDian)._Data.passLvCnt = fullClears;
  PlayerData::GetDataForId<Level>(DataEnum::Level)._Data.curLevel = curLevel;
}

size_t LeagueWorld::LogCount(const std::string& part, engine::LogLevel level) const {
  size_t n = 0;
  for (const auto& line : log.Lines()) n += line.level >= level && line.text.find(part) != std::string::npos;
  return n;
}

}  // namespace league_test
