/*
 * Prepares and drives the privilege and recharge panels for their tests. The constructor only
 * assembles the table texts, so a test can still trim them; Enter() then loads them, makes a new
 * player and opens the scene, in that order. After that the helpers plant balances and levels,
 * open panels and read back what the list shows. Event listeners added along the way are
 * remembered and taken off again when the fixture is destroyed.
 */
#include "PrivilegeWorld.h"

#include <nlohmann/json.hpp>

#include "config/ConfigHooks.h"
#include "core/UIOpenPanelMgr.h"
#include "data/DataHooks.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/ScrollRect.h"
#include "panels/recharge/UIChongZhiPanel.h"
#include "panels/privilege/UITeQuanPanel.h"
#include "support/config/ConfigFixture.h"

namespace privilege_test {

namespace {
testing_support::HarnessOptions Options() {
  testing_support::HarnessOptions o;
  o.assetsDir = testing_support::FixturePath("panels/privilege");
  return o;
}

// The items the fixture's goods and packages name, beside the data fixture's.
nlohmann::json ExtraItems() {
  auto item = [](int id, const char* name, int type, int quality, const char* icon) {
    return nlohmann::json{{"id", id}, {"item_id", id}, {"name", name}, {"type", type}, {"quality", quality}, {"icon", icon},
                          {"desc1", std::string(name) + "之用"}};
  };
  return nlohmann::json::array({item(40201, "银两箱", 2, 3, "Item/40201.png"), item(40310, "重铸令", 4, 5, "Item/40310.png"),
                                item(40401, "战魂丹", 2, 2, "Item/40401.png"), item(11110, "神兵宝甲", 2, 6, "Item/11110.png")});
}
}  // namespace

PrivilegeWorld::PrivilegeWorld() : h(Options()) {
  engine::AssetStore::Current().AddRoot(WUXIA_ASSETS_DIR);
  tables = testing_support::FixtureTables("data/tables");
  for (auto& [file, text] : testing_support::FixtureTables("panels/privilege/tables")) tables[file] = text;
  // Whole files were replaced above, but the item table gets rows appended, which keeps the items
  // it already has.
  auto currency = nlohmann::json::parse(tables["currency_cf.json"]);
  for (auto& row : ExtraItems()) currency["root"].push_back(row);
  tables["currency_cf.json"] = currency.dump();
}

PrivilegeWorld::~PrivilegeWorld() {
  // The event manager outlives the fixture, and the bound actions point at owners_, so they are
  // removed while those owners still exist.
  for (auto& [type, action] : listeners_) EventManager::Instance().RemoveEventListener(type, action);
  toasts.reset();
  PlayerData::ResetInstance();
  DataHooks::Reset();
  ConfigHooks::Reset();
}

// Works on the text that Enter() loads, so it must be called before it. An unknown file name
// throws, 0 empties the table, and an `n` past the end changes nothing.
void PrivilegeWorld::KeepRows(const std::string& file, size_t n) {
  auto doc = nlohmann::json::parse(tables.at(file));
  auto& rows = doc["root"];
  if (rows.size() > n) rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(n), rows.end());
  tables[file] = doc.dump();
}

void PrivilegeWorld::Enter() {
  if (!testing_support::LoadConfigTables(tables)) throw std::runtime_error("The privilege fixture tables did not load");
  PlayerData::ResetInstance();
  PlayerData::Instance();
  engine::SceneManager::LoadSceneNow("AddressResources/Scenes/PrivilegeMain.scene");
  toasts = std::make_unique<testing_support::ToastRecorder>();
  Frames(2);
}

void PrivilegeWorld::SetIngots(int64_t n) {
  purse().SubValue(CurrencyEnum::JinYuanBao, purse().GetValue(CurrencyEnum::JinYuanBao), false);
  // The balance was emptied above, so zero or a negative `n` leaves it at zero. The cast is needed
  // because mpz_class has no constructor for every 64-bit integer type.
  if (n > 0) purse().AddValue(CurrencyEnum::JinYuanBao, mpz_class(static_cast<long>(n)), false);
}

// Replaces the level and the whole claimed list without a rise or a payout; a panel already open
// needs a Refresh() to show it.
void PrivilegeWorld::PlantPrivilege(int lv, const std::vector<int>& claimed) {
  privilege()._Data.teQuanLv = lv;
  privilege()._Data.alreadyGetTeQuanList = claimed;
}

UIChongZhiPanel* PrivilegeWorld::OpenRecharge() {
  // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a value;
  // callers check for null.
  EXPECT_TRUE(h.Tap(kYuanbaoBtn));
  Frames(10);
  return Comp<UIChongZhiPanel>(kRecharge);
}

UITeQuanPanel* PrivilegeWorld::OpenPrivilege() {
  UIOpenPanelMgr::Instance()->OpenPanel("UITeQuanPanel", nullptr);
  Frames(4);
  return Comp<UITeQuanPanel>(kPrivilege);
}

std::vector<engine::GameObject*> PrivilegeWorld::Groups() {
  std::vector<engine::GameObject*> out;
  auto* panel = Comp<UIChongZhiPanel>(kRecharge);
  // A closed panel or a dead list gives an empty result, not a failure.
  if (!panel || !panel->shopView.IsLive()) return out;
  engine::GameObject* content = panel->shopView->content->gameObject();
  for (int i = 0; i < content->childCount(); ++i)
    if (!content->GetChild(i)->IsDestroyPending()) out.push_back(content->GetChild(i));
  return out;
}

std::vector<int> PrivilegeWorld::RowsPerGroup() {
  std::vector<int> out;
  for (engine::GameObject* g : Groups()) {
    int shown = 0;
    for (int i = 0; i < g->childCount(); ++i)
      if (g->GetChild(i)->activeSelf()) ++shown;
    out.push_back(shown);
  }
  return out;
}

// Three rows make a group, so index 3 is Group1/Item0 and index 5 is Group1/Item2.
std::string PrivilegeWorld::ShopRow(int configIndex) const {
  return std::string(kRecharge) + "/animaNode/BG/shopView/Content/Group" + std::to_string(configIndex / 3) + "/Item" +
         std::to_string(configIndex % 3);
}

int PrivilegeWorld::Count(CV_EventType type) {
  // The first call for a type only starts the count and returns 0, so call it once before the
  // action under test; earlier events are not counted.
  if (!counts_.count(type)) {
    counts_[type] = 0;
    Listen(type, [this, type] { ++counts_[type]; });
  }
  return counts_[type];
}

void PrivilegeWorld::Listen(CV_EventType type, std::function<void()> then) {
  // Each action is bound to its own small object, which owners_ keeps alive as long as the
  // fixture.
  auto owner = std::make_shared<int>(0);
  owners_.push_back(owner);
  EventAction a = EventAction::Bind(owner.get(), [then](const std::string&, const std::string&, const std::string&) { then(); });
  EventManager::Instance().AddEventListener(type, a);
  listeners_.emplace_back(type, a);
}

}  // namespace privilege_test
