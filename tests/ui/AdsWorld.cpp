/*
 * Builds the button world step by step: asset roots, merged tables, fresh player data, the scene,
 * the toast recorder and two frames to let the scene start. The destructor drops the recorder
 * first, then the player data and both sets of hooks.
 */
#include "AdsWorld.h"

#include "config/ConfigHooks.h"
#include "data/DataHooks.h"
#include "data/WuXue.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/SceneManager.h"
#include "support/config/ConfigFixture.h"

namespace ads_test {

namespace {
testing_support::HarnessOptions Options() {
  testing_support::HarnessOptions o;
  o.assetsDir = testing_support::FixturePath("ui/ads");
  return o;
}
}  // namespace

AdsWorld::AdsWorld() : h(Options()) {
  engine::AssetStore::Current().AddRoot(WUXIA_ASSETS_DIR);
  auto tables = testing_support::FixtureTables("data/tables");
  // A later folder replaces a whole table of the same file name, not single rows, so the button
  // fixture's own tables win.
  for (const char* dir : {"ui/tables", "ui/items/tables", "ui/ads/tables"})
    for (auto& [file, text] : testing_support::FixtureTables(dir)) tables[file] = text;
  if (!testing_support::LoadConfigTables(tables)) throw std::runtime_error("The button fixture tables did not load");
  PlayerData::ResetInstance();
  PlayerData::Instance();
  PlayerData::GetDataForId<WuXue>(DataEnum::WuXue).AddWuXue(30010, false, false);
  engine::SceneManager::LoadSceneNow("AddressResources/Scenes/AdsScene.scene");
  toasts = std::make_unique<testing_support::ToastRecorder>();
  h.Step(kFrame, 2);
}

AdsWorld::~AdsWorld() {
  toasts.reset();
  PlayerData::ResetInstance();
  DataHooks::Reset();
  ConfigHooks::Reset();
}

}  // namespace ads_test
