/*
 * Builds the small game world the tower tests run in and gives them ways to act on it and inspect
 * it. The constructor loads the tables before creating the player data, and the destructor removes
 * the listeners, hooks and data that are shared by the process. Taps drive the panels as a player
 * would, while the piece and purse helpers change the player data directly, past the panels.
 * Lookups search the live scene on each call, and toasts and heard events share one journal in
 * order of arrival.
 */
#include "TowerWorld.h"

#include "config/ConfigHooks.h"
#include "core/WidgetHooks.h"
#include "data/DataHooks.h"
#include "data/SystemOpen.h"
#include "data/WuXue.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/SceneManager.h"
#include "engine/scene/Transform.h"
#include "panels/tower/UILingLongSaveItem.h"
#include "panels/tower/UILingLongSaveItemPanel.h"
#include "panels/tower/UILingLongTaItem.h"
#include "support/config/ConfigFixture.h"

namespace tower_test {

namespace {
testing_support::HarnessOptions Options() {
  testing_support::HarnessOptions o;
  o.assetsDir = testing_support::FixturePath("panels/tower");
  return o;
}
}  // namespace

TowerWorld::TowerWorld() : h(Options()) {
  engine::AssetStore::Current().AddRoot(WUXIA_ASSETS_DIR);
  auto tables = testing_support::FixtureTables("data/tables");
  // The tower's own tables replace general ones of the same file name and leave the rest as they
  // are.
  for (auto& [file, text] : testing_support::FixtureTables("panels/tower/tables")) tables[file] = text;
  if (!testing_support::LoadConfigTables(tables)) throw std::runtime_error("The tower fixture tables did not load");
  // Comes after the tables are loaded, so that the player data is created anew with this fixture's
  // tables in place.
  PlayerData::ResetInstance();
  PlayerData::Instance();
  // A hero with the starting art, as after the first steps of a game (wearing needs one).
  PlayerData::GetDataForId<WuXue>(DataEnum::WuXue).AddWuXue(30010, false, false);
  // The hook captures `this`, so the destructor has to reset it before the fixture is gone.
  WidgetHooks::InserTip.Install([this](engine::GameObject*, const std::string& tip) {
    toasts.push_back(tip);
    journal.push_back("toast " + tip);
  });
}

TowerWorld::~TowerWorld() {
  for (auto& [type, action] : listeners_) EventManager::Instance().RemoveEventListener(type, action);
  WidgetHooks::InserTip.Reset();
  PlayerData::ResetInstance();
  DataHooks::Reset();
  ConfigHooks::Reset();
}

void TowerWorld::Enter() {
  engine::SceneManager::LoadSceneNow("AddressResources/Scenes/TowerMain.scene");
  h.Step(kFrame, 2);
}

void TowerWorld::OpenTower() {
  PlayerData::GetDataForId<SystemOpen>(DataEnum::SystemOpen).OpenSystem(ESystemType::LingLongTa);
  if (!Obj(kEntry)) Enter();
  TapAndSettle(kEntry);
}

void TowerWorld::TapAndSettle(const std::string& path) {
  ASSERT_TRUE(h.Tap(path)) << "nothing to tap at " << path;
  Settle();
}

engine::GameObject* TowerWorld::Child(engine::GameObject* root, const std::string& path) {
  if (!root) return nullptr;
  engine::Transform* t = root->transform()->Find(path);
  return t ? t->gameObject() : nullptr;
}

// False also when the path does not exist, so a mistyped path passes as hidden. A hidden parent
// hides the child as well.
bool TowerWorld::Shown(engine::GameObject* root, const std::string& path) {
  engine::GameObject* g = Child(root, path);
  return g && g->activeInHierarchy();
}

std::string TowerWorld::SlotPath(int slot) const {
  // The hundreds give the layer: 201 / 100 is 2, hence Layer2/Slot201.
  return std::string(kTowerPanel) + "/animaNode/BG/Layer" + std::to_string(slot / 100) + "/Slot" + std::to_string(slot);
}

UILingLongTaItem* TowerWorld::Slot(int slot) {
  engine::GameObject* g = Obj(SlotPath(slot));
  return g ? g->GetComponent<UILingLongTaItem>() : nullptr;
}

UILingLongSaveItemPanel* TowerWorld::Store() {
  engine::GameObject* g = Obj(kStorePanel);
  return g ? g->GetComponent<UILingLongSaveItemPanel>() : nullptr;
}

std::vector<UILingLongSaveItem*> TowerWorld::Rows() {
  std::vector<UILingLongSaveItem*> out;
  engine::GameObject* content = Child(Obj(kStorePanel), "animaNode/BG/itemView/Content");
  if (!content) return out;
  for (int i = 0; i < content->childCount(); ++i)
    if (auto* row = content->GetChild(i)->GetComponent<UILingLongSaveItem>()) out.push_back(row);
  return out;
}

std::vector<std::string> TowerWorld::OpenPanels() {
  std::vector<std::string> out;
  engine::GameObject* mgr = Obj(kPanels);
  if (!mgr) return out;
  // A closed panel stays a child until its destruction is carried out, so those already marked for
  // it are left out.
  for (int i = 0; i < mgr->childCount(); ++i)
    if (!mgr->GetChild(i)->IsDestroyPending()) out.push_back(mgr->GetChild(i)->name());
  return out;
}

void TowerWorld::JianMu(int n) { purse().AddValue(CurrencyEnum::JianMu, mpz_class(n), true); }

// Returns the running index under which the bag keeps the piece. The bag's 4 places do not limit
// this call; one test adds eight pieces.
int TowerWorld::AddPiece(int itemId) {
  CurrencyItem rec;
  rec.configId = itemId;
  rec.cnt = 1;
  return purse().AddValue(rec, false)->index;
}

void TowerWorld::SetStars(int index, int stars) {
  auto rec = std::make_shared<EquipItemData>();
  rec->itemIndex = index;
  rec->strongerXing = stars;
  // The list and the lookup by index share one record, so a change made through either is seen in
  // both.
  equipment()._Data.equipItems.push_back(rec);
  equipment().equipItemDic[index] = rec;
}

void TowerWorld::StoreDirect(int slot, int index) {
  tower().UnlockSlot(slot);
  ASSERT_TRUE(tower().AddItemToSlot(slot, purse().GetItemWithIndex(index)));
}

void TowerWorld::Listen(CV_EventType type) {
  // The action is bound to this object's address, so `owners_` keeps it alive as long as the
  // fixture, and each listener has an owner of its own.
  auto owner = std::make_shared<int>(0);
  owners_.push_back(owner);
  EventAction a = EventAction::Bind(owner.get(), [this, type](const std::string&, const std::string&, const std::string&) {
    journal.push_back(CV_EventTypeName(type));
  });
  EventManager::Instance().AddEventListener(type, a);
  listeners_.emplace_back(type, a);
}

}  // namespace tower_test
