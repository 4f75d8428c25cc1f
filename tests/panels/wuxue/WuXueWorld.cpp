/*
 * Builds a small game world for page tests and drives it frame by frame. The constructor loads
 * tables, player data, an attribute hook and a scene in that order, and the destructor clears the
 * hooks and the player registry, which outlive a single test. Opening the page or a panel steps
 * the harness three frames before the result is read.
 */
#include "WuXueWorld.h"

#include "config/ConfigHooks.h"
#include "config/ConfigEnums.h"
#include "core/GameHooks.h"
#include "core/GlobalFunc.h"
#include "core/UIOpenPanelMgr.h"
#include "data/DataHooks.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/SceneManager.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "support/config/ConfigFixture.h"

namespace wuxue_test {

namespace {
testing_support::HarnessOptions Options() {
  testing_support::HarnessOptions o;
  o.assetsDir = testing_support::FixturePath("wuxue");
  return o;
}
}  // namespace

WuXueWorld::WuXueWorld() : h(Options()) {
  // The page's templates and the shared widgets are the shipped ones.
  engine::AssetStore::Current().AddRoot(WUXIA_ASSETS_DIR);
  auto tables = testing_support::FixtureTables("data/tables");
  // A later folder replaces a whole table of the same file name, so wuxue/tables wins over
  // data/arts, and both win over data/tables.
  for (const char* dir : {"data/arts", "wuxue/tables"})
    for (auto& [file, text] : testing_support::FixtureTables(dir)) tables[file] = text;
  if (!testing_support::LoadConfigTables(tables)) throw std::runtime_error("The page fixture tables did not load");
  FreshPlayer();
  // The lambda reads genJi at each call, so a test may change it at any time; other attributes
  // read as 0. It holds this, so the destructor must reset the hook.
  GameHooks::GetAttributeValue.Install(
      [this](int attribute) -> int64_t { return attribute == static_cast<int>(EAttribute::GenJi) ? genJi : 0; });
  engine::SceneManager::LoadSceneNow("AddressResources/Scenes/WuXueMain.scene");
  toasts = std::make_unique<testing_support::ToastRecorder>();
  h.Step(kFrame, 2);
}

WuXueWorld::~WuXueWorld() {
  toasts.reset();
  GameHooks::GetAttributeValue.Reset();
  PlayerData::ResetInstance();
  DataHooks::Reset();
  ConfigHooks::Reset();
}

void WuXueWorld::FreshPlayer() {
  PlayerData::ResetInstance();
  PlayerData::Instance().CtorLastCheck();
}

void WuXueWorld::SetSilver(int64_t amount) {
  // Emptying the purse first makes the amount absolute: with 500 held and 30 asked, 500 - 500 + 30
  // leaves 30.
  purse().SubValue(CurrencyEnum::YinLiang, purse().GetValue(CurrencyEnum::YinLiang), false);
  purse().AddValue(CurrencyEnum::YinLiang, mpz_class(static_cast<long>(amount)), false);
}

void WuXueWorld::Learn(const std::vector<int>& ids, bool markNew) {
  for (int id : ids) arts().AddWuXue(id, false, markNew);
}

UIWuXuePanel* WuXueWorld::OpenPage() {
  GlobalFunc::ShowUIPanelToParent("UIWuXuePanel", Obj(kTop), [](engine::GameObject*) {});
  h.Step(kFrame, 3);
  return Page();
}

void WuXueWorld::ClosePage() {
  if (engine::GameObject* page = Obj(kPage)) engine::GameObject::Destroy(page);
  h.Step(kFrame);
}

std::vector<std::string> WuXueWorld::RowNames() {
  std::vector<std::string> names;
  engine::GameObject* list = Obj(P("Normal/NameList/Viewport/Content"));
  if (!list) return names;
  // Inactive children are skipped, so an index in the result can differ from the child index.
  for (int i = 0; i < list->childCount(); ++i)
    if (list->GetChild(i)->activeSelf()) names.push_back(list->GetChild(i)->name());
  return names;
}

engine::GameObject* WuXueWorld::OpenPanel(const std::string& name) {
  // The callback shares ownership of the holder, so it can still write there after this method has
  // returned.
  auto opened = std::make_shared<engine::Ref<engine::GameObject>>();
  UIOpenPanelMgr::Instance()->NoBlurOpenPanelCall(name, [opened](engine::GameObject* p) { *opened = engine::Ref<engine::GameObject>(p); });
  h.Step(kFrame, 3);
  return opened->get();
}

std::vector<std::string> WuXueWorld::Sounds() {
  std::vector<std::string> out;
  if (auto* rec = engine::AudioSystem::Current().recorder())
    for (const auto& v : rec->voices()) out.push_back(v.address);
  return out;
}

}  // namespace wuxue_test
