/*
 * Sets up and clears the world for the item tests. The constructor loads the tables, starts the
 * player data afresh and only then loads the scene, so the scene's objects find both in place. The
 * helpers write straight into that data, and the destructor takes the counting listeners off the
 * bus before it resets the data and the hooks.
 */
#include "ItemWorld.h"

#include "config/ConfigHooks.h"
#include "data/DataHooks.h"
#include "data/WuXue.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/SceneManager.h"
#include "support/config/ConfigFixture.h"

namespace item_test {

namespace {
testing_support::HarnessOptions Options() {
  testing_support::HarnessOptions o;
  o.assetsDir = testing_support::FixturePath("ui/items");
  return o;
}
}  // namespace

ItemWorld::ItemWorld() : h(Options()) {
  engine::AssetStore::Current().AddRoot(WUXIA_ASSETS_DIR);
  auto tables = testing_support::FixtureTables("data/tables");
  // A later set replaces files of the same name, so the item tables win over the UI and data ones.
  for (auto& [file, text] : testing_support::FixtureTables("ui/tables")) tables[file] = text;
  for (auto& [file, text] : testing_support::FixtureTables("ui/items/tables")) tables[file] = text;
  if (!testing_support::LoadConfigTables(tables)) throw std::runtime_error("The item fixture tables did not load");
  PlayerData::ResetInstance();
  PlayerData::Instance();
  // A hero with the starting art, as after the first steps of a game.
  PlayerData::GetDataForId<WuXue>(DataEnum::WuXue).AddWuXue(30010, false, false);
  engine::SceneManager::LoadSceneNow("AddressResources/Scenes/ItemCells.scene");
  h.Step(kFrame, 2);
}

ItemWorld::~ItemWorld() {
  for (auto& [type, action] : listeners_) EventManager::Instance().RemoveEventListener(type, action);
  PlayerData::ResetInstance();
  DataHooks::Reset();
  ConfigHooks::Reset();
}

int ItemWorld::AddPiece(int itemId) {
  CurrencyItem rec;
  rec.configId = itemId;
  rec.cnt = 1;
  return purse().AddValue(rec, false)->index;
}

void ItemWorld::SetStars(int index, int stars) {
  auto rec = std::make_shared<EquipItemData>();
  rec->itemIndex = index;
  rec->strongerXing = stars;
  // Call this once per index: a second call adds another record to the list but replaces the one
  // in the map.
  equipment()._Data.equipItems.push_back(rec);
  equipment().equipItemDic[index] = rec;
}

void ItemWorld::Count(CV_EventType type, int& into) {
  // The action is bound to this owner, so owners_ keeps it alive until the listener is removed.
  auto owner = std::make_shared<int>(0);
  owners_.push_back(owner);
  EventAction a = EventAction::Bind(owner.get(), [&into](const std::string&, const std::string&, const std::string&) { ++into; });
  EventManager::Instance().AddEventListener(type, a);
  listeners_.emplace_back(type, a);
}

}  // namespace item_test
