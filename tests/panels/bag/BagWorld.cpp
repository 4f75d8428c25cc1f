/*
 * Sets up a small running game for the bag tests and drives the bag page as a player would. The
 * constructor loads tables, player data and a scene; opening a page or switching tabs then steps
 * frames until the list is built, and the query helpers look the page up afresh by path on each
 * call. Player data and hooks are global, so the destructor resets them for the next test.
 */
#include "BagWorld.h"

#include <stdexcept>

#include "config/ConfigHooks.h"
#include "core/GlobalFunc.h"
#include "core/PlatformMgr.h"
#include "data/Mission.h"
#include "panels/bag/UIBagItem.h"
#include "panels/bag/UIBagPanel.h"
#include "ui/TapGroup.h"
#include "core/GameHooks.h"
#include "data/DataHooks.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "support/config/ConfigFixture.h"

namespace bag_test {

namespace {
testing_support::HarnessOptions Options() {
  testing_support::HarnessOptions o;
  o.assetsDir = testing_support::FixturePath("panels/bag");
  return o;
}
}  // namespace

BagWorld::BagWorld() : h(Options()) {
  // The page's templates and the shared widgets are the shipped ones.
  engine::AssetStore::Current().AddRoot(WUXIA_ASSETS_DIR);
  auto tables = testing_support::FixtureTables("data/tables");
  // A bag table replaces the whole base table of the same file name; rows are not merged.
  for (auto& [file, text] : testing_support::FixtureTables("panels/bag/tables")) tables[file] = text;
  if (!testing_support::LoadConfigTables(tables)) throw std::runtime_error("The bag fixture tables did not load");
  PlayerData::ResetInstance();
  PlayerData::Instance().CtorLastCheck();
  // The map is read on each call, so a test may change attributes after construction; one it never
  // set counts as 0.
  GameHooks::GetAttributeValue.Install([this](int attribute) -> int64_t {
    auto it = attributes.find(static_cast<EAttribute>(attribute));
    return it == attributes.end() ? 0 : it->second;
  });
  engine::SceneManager::LoadSceneNow("AddressResources/Scenes/BagMain.scene");
  toasts = std::make_unique<testing_support::ToastRecorder>();
  h.Step(kFrame, 2);
}

// This body runs before the members are destroyed, so the recorder goes while the harness and
// platform still exist, and the hook holding this is removed before the attributes map dies.
BagWorld::~BagWorld() {
  toasts.reset();
  GameHooks::GetAttributeValue.Reset();
  PlayerData::ResetInstance();
  DataHooks::Reset();
  ConfigHooks::Reset();
}

engine::GameObject* BagWorld::Child(engine::GameObject* root, const std::string& path) {
  if (!root) return nullptr;
  engine::Transform* t = root->transform()->Find(path);
  return t ? t->gameObject() : nullptr;
}

// Takes off the whole balance, then adds the amount: from 1000 to 300 it subtracts 1000 and adds
// 300. Zero or less just leaves the purse empty.
void BagWorld::SetSilver(int64_t amount) {
  purse().SubValue(CurrencyEnum::YinLiang, purse().GetValue(CurrencyEnum::YinLiang), false);
  if (amount > 0) purse().AddValue(CurrencyEnum::YinLiang, mpz_class(static_cast<long>(amount)), false);
}

int BagWorld::AddPiece(int itemId) { return purse().AddValue(itemId, 1, false); }

engine::GameObject* BagWorld::Make(const std::string& address) {
  auto tmpl = engine::AssetStore::Current().LoadSync<engine::TemplateAsset>(address);
  if (!tmpl) return nullptr;
  engine::GameObject* g = engine::Instantiate(*tmpl, Obj("Canvas"));
  h.Step(kFrame, 2);
  return g;
}

UIBagPanel* BagWorld::OpenPage(int tab) {
  GlobalFunc::ShowUIPanelToParent("UIBagPanel", Obj(kTop), [](engine::GameObject*) {});
  h.Step(kFrame, 3);
  if (tab != 0) Tab(tab);
  Build();
  return Page();
}

UIBagPanel* BagWorld::Page() { return Comp<UIBagPanel>(kPage); }

void BagWorld::Tab(int tab) {
  UIBagPanel* page = Page();
  if (!page || !page->tapGroup.IsLive()) return;
  // The group ignores a click on its current tab; the page's own refill stands in for it.
  if (page->tapGroup->Index() == tab) page->OnTapClick();
  else page->tapGroup->ClickItem(page->tapGroup->GetTapItem(tab));
  Build();
}

// The page is looked up again before each step, so the loop also ends if it is destroyed midway.
// The last step runs even when nothing was building.
void BagWorld::Build(int frames) {
  for (int i = 0; i < frames && Page() && Page()->loader().Building(); ++i) h.Step(kFrame);
  h.Step(kFrame);
}

// A missing object reads as hidden, as does an active one under an inactive parent.
bool BagWorld::Shown(const std::string& rel) {
  engine::GameObject* g = Obj(P(rel));
  return g && g->activeInHierarchy();
}

std::string BagWorld::Text(const std::string& rel) {
  engine::GameObject* g = Child(Obj(kPage), rel);
  auto* t = g ? g->GetComponent<engine::Text>() : nullptr;
  return t ? t->text() : "(no text at " + rel + ")";
}

std::vector<UIBagItem*> BagWorld::Cells() {
  std::vector<UIBagItem*> out;
  if (UIBagPanel* page = Page())
    for (auto& c : page->bagItems)
      if (c.IsLive()) out.push_back(c.get());
  return out;
}

std::vector<int> BagWorld::CellIds() {
  std::vector<int> out;
  for (UIBagItem* c : Cells()) out.push_back(c->ConfigId);
  return out;
}

// A failed assertion returns from this helper only; the calling test carries on.
void BagWorld::TapCell(int position) {
  auto cells = Cells();
  ASSERT_LT(position, static_cast<int>(cells.size()));
  cells[static_cast<size_t>(position)]->OnClick();
  h.Step(kFrame);
}

UIBagItem* BagWorld::Selected() { return Page() ? Page()->CurSelect() : nullptr; }

// The list and the dictionary share one record, so a change through either shows in both.
void BagWorld::SetStars(int index, int stars) {
  auto rec = std::make_shared<EquipItemData>();
  rec->itemIndex = index;
  rec->strongerXing = stars;
  equipment()._Data.equipItems.push_back(rec);
  equipment().equipItemDic[index] = rec;
}

void BagWorld::SetMission(int id) { PlayerData::GetDataForId<Mission>(DataEnum::Mission)._Data.curMissionId = id; }

// Pending saves must be flushed first or the stored text may be stale. No entry gives null and
// malformed text a discarded value instead of an exception, so is_object() rejects both.
nlohmann::json BagWorld::SavedCurrency() {
  PlatformMgr::Instance().FlushSaveCache();
  auto it = fake().stored.find("Currency");
  if (it == fake().stored.end()) return nlohmann::json();
  return nlohmann::json::parse(it->second, nullptr, false);
}

}  // namespace bag_test
