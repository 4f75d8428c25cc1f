/*
 * Builds the surroundings the ranking and reward tests share: a fake platform, the fixture tables
 * and assets, fresh player data and a list that catches toasts. A test first sets the clock, the
 * clears and the ranking, then loads the scene with Enter and opens a panel with OpenWithBoss,
 * which also tells it its boss. The remaining helpers read the scene by path and return a plain
 * value when something is missing. Hooks, the platform and player data are global, so the
 * destructors put them back for the next test.
 */
#include "TrialRankWorld.h"

#include <stdexcept>

#include "config/ConfigHooks.h"
#include "core/UIOpenPanelMgr.h"
#include "core/WidgetHooks.h"
#include "data/DataHooks.h"
#include "data/ZhenWuDian.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "panels/trial/UIZJShiLianRankPanel.h"
#include "panels/trial/UIZJShiLianRankRewardPanel.h"
#include "support/config/ConfigFixture.h"

namespace trialrank_test {

TrialRankPlatformScope::TrialRankPlatformScope() {
  PlatformMgr::SetPlatformFactory([this] {
    auto p = std::make_unique<TrialRankPlatform>();
    fake_ = p.get();
    return p;
  });
  // Dropping the old instance and asking for a new one runs the factory at once, so fake_ is set
  // before a test uses it. The platform manager owns the object; fake_ only points to it.
  PlatformMgr::ResetInstance();
  PlatformMgr::Instance();
}

TrialRankPlatformScope::~TrialRankPlatformScope() {
  // The factory holds this scope, so it is removed first: a platform created later must not write
  // into a scope that is gone.
  PlatformMgr::SetPlatformFactory(nullptr);
  PlatformMgr::ResetInstance();
}

RankItemData Row(int rank, int64_t score, const std::string& name) {
  RankItemData r;
  r.rank = rank;
  r.score = score;
  r.info.name = name;
  return r;
}

// Board(3, 2) lists p1 to p3 with scores 1000, 999 and 998, and adds an own row of rank 2 named
// "me". The own row stands apart from the list, so the two need not agree; without a rank it stays
// unset.
RankData Board(size_t listSize, std::optional<int> myRank, int64_t myScore) {
  RankData b;
  for (size_t i = 0; i < listSize; ++i)
    b.list.push_back(Row(static_cast<int>(i) + 1, 1000 - static_cast<int64_t>(i), "p" + std::to_string(i + 1)));
  if (myRank) b.me = Row(*myRank, myScore, "me");
  return b;
}

namespace {
testing_support::HarnessOptions Options() {
  testing_support::HarnessOptions o;
  o.assetsDir = testing_support::FixturePath("panels/trialrank");
  return o;
}

std::map<std::string, std::string> Tables() {
  auto tables = testing_support::FixtureTables("data/tables");
  // The trial tables are laid over the common ones: a file of the same name replaces the common
  // version.
  for (auto& [file, text] : testing_support::FixtureTables("panels/trialrank/tables")) tables[file] = text;
  return tables;
}
}  // namespace

TrialRankWorld::TrialRankWorld() : h(Options()) {
  engine::AssetStore::Current().AddRoot(WUXIA_ASSETS_DIR);
  // Thrown before the hooks below are installed, so none is left pointing to a world that was
  // never finished.
  if (!testing_support::LoadConfigTables(Tables())) throw std::runtime_error("The trial-ranking fixture tables did not load");
  PlayerData::ResetInstance();
  PlayerData::Instance();
  WidgetHooks::InserTip.Install([this](engine::GameObject*, const std::string& tip) { toasts.push_back(tip); });
  WidgetHooks::IsToastWidget.Install([](engine::GameObject*) { return true; });
}

TrialRankWorld::~TrialRankWorld() {
  // The toast hook writes into this object and must not outlive it.
  WidgetHooks::InserTip.Reset();
  WidgetHooks::IsToastWidget.Reset();
  PlayerData::ResetInstance();
  DataHooks::Reset();
  ConfigHooks::Reset();
}

void TrialRankWorld::Enter() {
  engine::SceneManager::LoadSceneNow("AddressResources/Scenes/TrialRankMain.scene");
  h.Step(kFrame, 2);
}

engine::GameObject* TrialRankWorld::OpenWithBoss(const std::string& name, int bossId) {
  UIOpenPanelMgr* panels = UIOpenPanelMgr::Instance();
  if (!panels) return nullptr;
  panels->OpenPanel(name, [name, bossId](engine::GameObject* panel) {
    if (!panel) return;
    // One callback serves both panels; the component found decides which Init runs.
    if (auto* rank = panel->GetComponent<UIZJShiLianRankPanel>()) rank->Init(bossId);
    if (auto* reward = panel->GetComponent<UIZJShiLianRankRewardPanel>()) reward->Init(bossId);
  });
  const std::string path = std::string(kPanels) + "/" + name;
  h.StepUntil([&] { return Obj(path) != nullptr; }, 3);
  // Its start runs in the next frame.
  h.Step(kFrame, 1);
  return Obj(path);
}

engine::GameObject* TrialRankWorld::Child(const std::string& root, const std::string& rel) {
  engine::GameObject* r = Obj(root);
  if (!r) return nullptr;
  engine::Transform* t = r->transform()->Find(rel);
  return t ? t->gameObject() : nullptr;
}

bool TrialRankWorld::Shown(const std::string& root, const std::string& rel) {
  engine::GameObject* o = Child(root, rel);
  // A hidden parent hides the object here, and a missing object counts as not shown.
  return o && o->activeInHierarchy();
}

std::string TrialRankWorld::TextOf(const std::string& root, const std::string& rel) {
  engine::GameObject* o = Child(root, rel);
  auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
  // The marker holds the path, so a failed comparison tells which text was not found.
  return t ? t->text() : "<no text at " + rel + ">";
}

void TrialRankWorld::SetFullClears(int n) { PlayerData::GetDataForId<ZhenWuDian>(DataEnum::ZhenWuDian)._Data.passLvCnt = n; }

void TrialRankWorld::SetClock(int year, int month, int day, int hour, int minute, int second) {
  fake().now = DateTime(year, month, day, hour, minute, second);
}

void TrialRankWorld::StoreRanking(int bossId, const RankData& board) {
  // Stores a copy together with its boss, since a ranking counts only for the boss it was read
  // for.
  trial().player100ShiLianRank = std::make_shared<RankData>(board);
  trial().player100ShiLianRankBossId = bossId;
}

}  // namespace trialrank_test
