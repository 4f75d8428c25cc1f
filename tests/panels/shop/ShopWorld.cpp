/*
 * Sets up a player, config tables and a scene for the shop page's tests, then lets a test drive
 * the page and read it back. The constructor loads the tables before it creates the player data,
 * and the destructor takes down the global hooks and the data again. OpenPage puts the page
 * template under the scene's top layer, entering the scene first if needed. Rows and panels are
 * looked up afresh on each call, so a result reflects the scene at that moment. The setters write
 * straight into the player's shop and purse, past the page.
 */
#include "ShopWorld.h"

#include "config/ConfigHooks.h"
#include "core/WidgetHooks.h"
#include "data/DataHooks.h"
#include "data/SystemOpen.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneManager.h"
#include "engine/scene/Transform.h"
#include "panels/shop/UIShopItem.h"
#include "panels/shop/UIShopPanel.h"
#include "support/config/ConfigFixture.h"

namespace shop_test {

namespace {
testing_support::HarnessOptions Options() {
  testing_support::HarnessOptions o;
  o.assetsDir = testing_support::FixturePath("panels/shop");
  return o;
}
}  // namespace

ShopWorld::ShopWorld() : h(Options()) {
  engine::AssetStore::Current().AddRoot(WUXIA_ASSETS_DIR);
  auto tables = testing_support::FixtureTables("data/tables");
  // Assignment by file name lets a shop table replace the shared table of the same name as a
  // whole; rows are not merged.
  for (auto& [file, text] : testing_support::FixtureTables("panels/shop/tables")) tables[file] = text;
  if (!testing_support::LoadConfigTables(tables)) throw std::runtime_error("The shop fixture tables did not load");
  PlayerData::ResetInstance();
  PlayerData::Instance();
  // The hook outlives this statement and captures this, so the destructor has to remove it before
  // toasts goes away.
  WidgetHooks::InserTip.Install([this](engine::GameObject*, const std::string& tip) { toasts.push_back(tip); });
}

ShopWorld::~ShopWorld() {
  WidgetHooks::InserTip.Reset();
  PlayerData::ResetInstance();
  DataHooks::Reset();
  ConfigHooks::Reset();
}

void ShopWorld::Enter() {
  engine::SceneManager::LoadSceneNow("AddressResources/Scenes/ShopMain.scene");
  h.Step(kFrame, 2);
}

UIShopPanel* ShopWorld::OpenPage() {
  // A test that has already called Enter keeps its scene; loading again would discard what it set
  // up there.
  if (!engine::GameObject::Find(kTopLayer)) Enter();
  auto tmpl = engine::AssetStore::Current().LoadSync<engine::TemplateAsset>("AddressResources/Prefabs/UI/Panel/UIShopPanel.prefab");
  if (!tmpl) return nullptr;
  engine::GameObject* page = engine::Instantiate(*tmpl, engine::GameObject::Find(kTopLayer));
  if (!page) return nullptr;
  // Page() finds the page by the path in kPage, which ends in this name, so the instance must
  // carry it before the lookup below.
  page->SetName("UIShopPanel");
  Settle();
  return Page();
}

UIShopPanel* ShopWorld::Page() {
  engine::GameObject* g = engine::GameObject::Find(kPage);
  return g ? g->GetComponent<UIShopPanel>() : nullptr;
}

engine::GameObject* ShopWorld::Child(engine::GameObject* root, const std::string& path) {
  if (!root) return nullptr;
  engine::Transform* t = root->transform()->Find(path);
  return t ? t->gameObject() : nullptr;
}

std::vector<UIShopItem*> ShopWorld::Rows() {
  std::vector<UIShopItem*> out;
  UIShopPanel* page = Page();
  if (!page || !page->itemView.IsLive()) return out;
  engine::GameObject* content = page->itemView->content->gameObject();
  for (int i = 0; i < content->childCount(); ++i) {
    engine::GameObject* row = content->GetChild(i);
    // A row switched off or waiting for destruction is still a child of the content, so both kinds
    // are skipped here.
    if (row->activeSelf() && !row->IsDestroyPending())
      if (auto* item = row->GetComponent<UIShopItem>()) out.push_back(item);
  }
  return out;
}

std::vector<int> ShopWorld::RowPoolIds() {
  std::vector<int> out;
  // A row without data gives -1 instead of being dropped, which keeps the positions in line with
  // Rows().
  for (UIShopItem* r : Rows()) out.push_back(r->data ? r->data->id : -1);
  return out;
}

engine::GameObject* ShopWorld::Panel(const std::string& name) {
  engine::GameObject* mgr = engine::GameObject::Find(kPanels);
  if (!mgr) return nullptr;
  for (int i = 0; i < mgr->childCount(); ++i) {
    engine::GameObject* p = mgr->GetChild(i);
    if (p->name() == name && !p->IsDestroyPending()) return p;
  }
  return nullptr;
}

std::vector<std::string> ShopWorld::OpenPanels() {
  std::vector<std::string> out;
  engine::GameObject* mgr = engine::GameObject::Find(kPanels);
  if (!mgr) return out;
  for (int i = 0; i < mgr->childCount(); ++i)
    if (!mgr->GetChild(i)->IsDestroyPending()) out.push_back(mgr->GetChild(i)->name());
  return out;
}

// Replaces the offer and drops its locks. The ids {1001, 1003} become records with indices 100 and
// 101, and curCreateIndex ends at 102, the next free index.
void ShopWorld::SetOffer(const std::vector<int>& poolIds) {
  Shop& s = shop();
  s._Data.shopItems.clear();
  s._Data.lockShopIndex.clear();
  s.shopIndexDic.clear();
  int index = 100;
  for (int id : poolIds) {
    auto rec = std::make_shared<ShopItemData>();
    rec->index = index++;
    rec->id = id;
    rec->weight = 100;
    s._Data.shopItems.push_back(rec);
    // The list and the dictionary share one record, so a change made through either is seen in
    // both.
    s.shopIndexDic[rec->index] = rec;
  }
  s._Data.curCreateIndex = index;
}

// Gives the index of the first entry with this pool id, or -1 when the offer has none; with a
// repeated id the later entries are not reachable here.
int ShopWorld::IndexOf(int poolId) {
  for (const auto& e : shop().GetShopItems())
    if (e->id == poolId) return e->index;
  return -1;
}

void ShopWorld::Silver(int64_t amount) {
  // Taking away the whole balance first makes the amount a total, not an addition.
  purse().SubValue(CurrencyEnum::YinLiang, purse().GetValue(CurrencyEnum::YinLiang), true);
  // The amount goes through decimal text because mpz_class has no constructor for long long, which
  // int64_t is on some platforms.
  purse().AddValue(CurrencyEnum::YinLiang, mpz_class(std::to_string(amount), 10), true);
}

void ShopWorld::Reputation(int64_t amount) {
  purse().SubValue(CurrencyEnum::ShengWang, purse().GetValue(CurrencyEnum::ShengWang), true);
  purse().AddValue(CurrencyEnum::ShengWang, mpz_class(std::to_string(amount), 10), true);
}

void ShopWorld::OpenGuestLevels() {
  PlayerData::GetDataForId<SystemOpen>(DataEnum::SystemOpen).OpenSystem(ESystemType::GuiBinLing);
}

}  // namespace shop_test
