/*
 * Prepares the exchange shop tests and gives them helpers to place pages, read what is shown and
 * change the purse. The constructor loads the tables before it creates the player data, then
 * installs hooks that record toasts and marquee entries; the destructor takes all of this back.
 * PlacePage enters the main scene on first use. Toasts and the events chosen with Listen go into
 * one shared journal, so a test can compare the order in which they happened.
 */
#include "ExchangeWorld.h"

#include <stdexcept>

#include "config/ConfigHooks.h"
#include "core/GlobalFunc.h"
#include "core/WidgetHooks.h"
#include "data/DataHooks.h"
#include "data/WuXue.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "support/config/ConfigFixture.h"

namespace exchange_test {

namespace {
testing_support::HarnessOptions Options() {
  testing_support::HarnessOptions o;
  o.assetsDir = testing_support::FixturePath("panels/exchange");
  return o;
}
}  // namespace

ExchangeWorld::ExchangeWorld(const std::map<std::string, std::string>& over) : h(Options()) {
  engine::AssetStore::Current().AddRoot(WUXIA_ASSETS_DIR);
  auto tables = testing_support::FixtureTables("data/tables");
  for (auto& [file, text] : testing_support::FixtureTables("panels/exchange/tables")) tables[file] = text;
  // Layers are applied by file name and the last one wins, so a test's table replaces the
  // fixture's file completely.
  for (auto& [file, text] : over) tables[file] = text;
  if (!testing_support::LoadConfigTables(tables)) throw std::runtime_error("The exchange fixture tables did not load");
  // Drops an instance left from before, so that the modules are created anew after the tables have
  // loaded.
  PlayerData::ResetInstance();
  PlayerData::Instance();
  WuXue& arts = PlayerData::GetDataForId<WuXue>(DataEnum::WuXue);
  arts.AddWuXue(30010, false, false);  // wearing a weapon needs an art
  // Marks the art as learned without putting a piece of it in the bag; the purchase test counts on
  // holding exactly one after buying.
  arts._Data.learnRedWuXue.push_back(kTaiJi);
  engine::Screen::SetSize(1080, 2400);
  engine::Time::SetTimeScale(1);
  WidgetHooks::IsToastWidget.Install([](engine::GameObject*) { return true; });
  WidgetHooks::InserTip.Install([this](engine::GameObject*, const std::string& tip) {
    toasts.push_back(tip);
    // The prefix tells toasts from event names in the journal, and tests filter on it.
    journal.push_back("toast " + tip);
  });
  WidgetHooks::InserShow.Install([this](engine::GameObject*, const PMDShowData& entry) {
    marquee.push_back(entry.showText);
    return true;
  });
}

ExchangeWorld::~ExchangeWorld() {
  // The listeners capture this world and write to its journal, so they are removed while both
  // still exist.
  for (auto& [type, action] : listeners_) EventManager::Instance().RemoveEventListener(type, action);
  // A test may have stopped time with a scale of 0, which would otherwise carry over to the next
  // one.
  engine::Time::SetTimeScale(1);
  WidgetHooks::InserShow.Reset();
  WidgetHooks::InserTip.Reset();
  WidgetHooks::IsToastWidget.Reset();
  PlayerData::ResetInstance();
  DataHooks::Reset();
  ConfigHooks::Reset();
}

void ExchangeWorld::Enter() {
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow("AddressResources/Scenes/ExchangeMain.scene"));
  h.Step(kFrame, 2);
}

// The page is handed over through a callback that may come some frames later, so up to 20 frames
// are stepped while waiting. Returns null if it has not come by then.
engine::GameObject* ExchangeWorld::PlacePage(const std::string& name) {
  if (!Obj(kPages)) Enter();
  engine::GameObject* placed = nullptr;
  GlobalFunc::ShowUIPanelToParent(name, Obj(kPages), [&placed](engine::GameObject* page) { placed = page; });
  for (int i = 0; i < 20 && !placed; ++i) h.Step(kFrame, 1);
  return placed;
}

// A null root gives null, so lookups can be chained on a page that may not be there; Shown and
// TextAt rely on this.
engine::GameObject* ExchangeWorld::Child(engine::GameObject* root, const std::string& path) {
  if (!root) return nullptr;
  engine::Transform* t = root->transform()->Find(path);
  return t ? t->gameObject() : nullptr;
}

bool ExchangeWorld::Shown(engine::GameObject* root, const std::string& path) {
  engine::GameObject* g = Child(root, path);
  return g && g->activeInHierarchy();
}

std::string ExchangeWorld::TextAt(engine::GameObject* root, const std::string& path) {
  engine::GameObject* g = Child(root, path);
  auto* text = g ? g->GetComponent<engine::Text>() : nullptr;
  // The placeholder names the path, so a failed comparison tells which text was missing.
  return text ? text->text() : std::string("<no text at ") + path + ">";
}

std::vector<std::string> ExchangeWorld::OpenPanels() {
  std::vector<std::string> out;
  engine::GameObject* mgr = Obj(kPanels);
  if (!mgr) return out;
  for (int i = 0; i < mgr->childCount(); ++i)
    if (!mgr->GetChild(i)->IsDestroyPending()) out.push_back(mgr->GetChild(i)->name());
  return out;
}

void ExchangeWorld::Give(int itemId, int64_t n) { purse().AddValue(itemId, static_cast<int>(n), true); }

// Each call adds one piece and returns its bag index, the value EquipWeapon takes.
int ExchangeWorld::AddPiece(int itemId) {
  CurrencyItem rec;
  rec.configId = itemId;
  rec.cnt = 1;
  return purse().AddValue(rec, false)->index;
}

void ExchangeWorld::Listen(CV_EventType type) {
  // Each listener gets its own token as owner. The world keeps the tokens, so the bound address
  // stays valid and distinct until the listeners are removed.
  auto owner = std::make_shared<int>(0);
  owners_.push_back(owner);
  EventAction a = EventAction::Bind(owner.get(), [this, type](const std::string&, const std::string&, const std::string&) {
    journal.push_back(CV_EventTypeName(type));
  });
  EventManager::Instance().AddEventListener(type, a);
  listeners_.emplace_back(type, a);
}

}  // namespace exchange_test
