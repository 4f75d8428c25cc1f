/*
 * Sets up the market page and the attack button for tests and gives them ways to plant state and
 * read the screen. Construction loads the tables and creates fresh player data; a test then plants
 * stalls, silver or materials and calls Enter, so that the scene starts on that state. Lookups go
 * by path from a root object and tolerate a missing one, while the planting helpers write to the
 * player's data directly. The destructor removes the toast hook and resets the shared data.
 */
#include "panels/stall/MarketWorld.h"

#include <stdexcept>

#include "config/ConfigHooks.h"
#include "core/WidgetHooks.h"
#include "data/DataHooks.h"
#include "data/SystemOpen.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "panels/stall/UIFangshiItem.h"
#include "support/config/ConfigFixture.h"

namespace stall_test {

namespace {
testing_support::HarnessOptions Options() {
  testing_support::HarnessOptions o;
  o.assetsDir = testing_support::FixturePath("panels/stall");
  return o;
}
}  // namespace

MarketWorld::MarketWorld() : h(Options()) {
  engine::AssetStore::Current().AddRoot(WUXIA_ASSETS_DIR);
  auto tables = testing_support::FixtureTables("data/tables");
  // A stall table replaces the shared table of the same file name entirely.
  for (auto& [file, text] : testing_support::FixtureTables("panels/stall/tables")) tables[file] = text;
  if (!testing_support::LoadConfigTables(tables)) throw std::runtime_error("The market fixture tables did not load");
  PlayerData::ResetInstance();
  PlayerData::Instance();
  WidgetHooks::InserTip.Install([this](engine::GameObject*, const std::string& tip) { toasts.push_back(tip); });
}

MarketWorld::~MarketWorld() {
  WidgetHooks::InserTip.Reset();
  PlayerData::ResetInstance();
  DataHooks::Reset();
  ConfigHooks::Reset();
}

void MarketWorld::Enter() {
  engine::SceneManager::LoadSceneNow("AddressResources/Scenes/StallMain.scene");
  h.Step(kFrame, 2);
}

void MarketWorld::TapAndSettle(const std::string& path) {
  ASSERT_TRUE(h.Tap(path)) << "nothing to tap at " << path;
  Settle();
}

engine::GameObject* MarketWorld::Child(engine::GameObject* root, const std::string& path) {
  if (!root) return nullptr;
  engine::Transform* t = root->transform()->Find(path);
  return t ? t->gameObject() : nullptr;
}

// An object under an inactive parent counts as not shown, even if it is active itself; a missing
// one does too.
bool MarketWorld::Shown(engine::GameObject* root, const std::string& path) {
  engine::GameObject* g = Child(root, path);
  return g && g->activeInHierarchy();
}

std::string MarketWorld::TextAt(engine::GameObject* root, const std::string& path) {
  engine::GameObject* g = Child(root, path);
  auto* text = g ? g->GetComponent<engine::Text>() : nullptr;
  // The path in the fallback makes a failed comparison say which text was missing.
  return text ? text->text() : "<no text at " + path + ">";
}

UIFangshiItem* MarketWorld::Row(int id) {
  engine::GameObject* g = Obj(RowPath(id));
  return g ? g->GetComponent<UIFangshiItem>() : nullptr;
}

std::vector<std::string> MarketWorld::OpenPanels() {
  std::vector<std::string> out;
  engine::GameObject* mgr = Obj(kPanels);
  if (!mgr) return out;
  for (int i = 0; i < mgr->childCount(); ++i)
    if (!mgr->GetChild(i)->IsDestroyPending()) out.push_back(mgr->GetChild(i)->name());
  return out;
}

// Sets the balance to exactly this amount by emptying it first. The guards skip zero changes, so
// Hold(id, 0) on an empty purse makes no change at all.
void MarketWorld::Hold(CurrencyEnum id, int64_t amount) {
  const mpz_class now = purse().GetValue(id);
  if (now > 0) purse().SubValue(id, now, true);
  if (amount > 0) purse().AddValue(id, mpz_class(std::to_string(amount), 10), true);
}

// The cast selects the lookup by integer id, whose result goes straight into an int64_t, unlike
// the mpz_class used in Hold.
int64_t MarketWorld::Held(CurrencyEnum id) { return purse().GetValue(static_cast<int>(id)); }

void MarketWorld::AddPieces(int item, int count) { purse().AddValue(item, count, true); }

void MarketWorld::ClearPieces() {
  for (int item = 3001; item <= 3005; ++item) {
    const int64_t n = purse().GetValue(item);
    if (n > 0) purse().SubValue(item, static_cast<int>(n), true);
  }
}

void MarketWorld::OpenMarket() {
  SystemOpen& open = PlayerData::GetDataForId<SystemOpen>(DataEnum::SystemOpen);
  for (ESystemType t : {ESystemType::FangShi, ESystemType::FangShi_KeZhan, ESystemType::FangShi_DangPu,
                        ESystemType::FangShi_YueFang})
    open.OpenSystem(t);
}

// Writes the record without charging the price or the materials. Ids start at 1 and stall 1 sits
// in slot 0, so an id of 0 would index far out of range.
void MarketWorld::PlantStall(int id, int lv) {
  FangshiDataItem& rec = stalls()._Data.data[static_cast<size_t>(id - 1)];
  rec.id = id;
  rec.lv = lv;
  stalls().Save();
}

}  // namespace stall_test
