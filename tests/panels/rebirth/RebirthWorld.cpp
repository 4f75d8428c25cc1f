/*
 * Sets up the rebirth scene over fixture tables, drives it with taps and fixed frame steps, and
 * reads the result back from the object tree. The constructor loads the tables and starts fresh
 * player data, and the helpers that open panels load the scene themselves if it is not there yet.
 * Toasts and the bus events a test listens for go into one journal, so their relative order can be
 * checked. The destructor takes out the hooks and listeners again, because they point into this
 * object.
 */
#include "RebirthWorld.h"

#include "config/ConfigHooks.h"
#include "core/UIOpenPanelMgr.h"
#include "core/WidgetHooks.h"
#include "data/DataHooks.h"
#include "data/SystemOpen.h"
#include "data/WuXue.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "support/config/ConfigFixture.h"

namespace rebirth_test {

namespace {
testing_support::HarnessOptions Options() {
  testing_support::HarnessOptions o;
  o.assetsDir = testing_support::FixturePath("panels/rebirth");
  return o;
}
}  // namespace

RebirthWorld::RebirthWorld() : h(Options()) {
  engine::AssetStore::Current().AddRoot(WUXIA_ASSETS_DIR);
  auto tables = testing_support::FixtureTables("data/tables");
  // A rebirth table replaces the shared table of the same file name; the other shared tables stay
  // as they are.
  for (auto& [file, text] : testing_support::FixtureTables("panels/rebirth/tables")) tables[file] = text;
  if (!testing_support::LoadConfigTables(tables)) throw std::runtime_error("The rebirth fixture tables did not load");
  PlayerData::ResetInstance();
  PlayerData::Instance();
  // A hero with the starting art, as after the first steps of a game (the info box names it).
  PlayerData::GetDataForId<WuXue>(DataEnum::WuXue).AddWuXue(30010, false, false);
  WidgetHooks::InserTip.Install([this](engine::GameObject*, const std::string& tip) {
    toasts.push_back(tip);
    journal.push_back("toast " + tip);
  });
}

RebirthWorld::~RebirthWorld() {
  // Runs while owners_ is still alive, as members are destroyed only after this body; each action
  // was bound to a raw pointer into it.
  for (auto& [type, action] : listeners_) EventManager::Instance().RemoveEventListener(type, action);
  WidgetHooks::InserTip.Reset();
  PlayerData::ResetInstance();
  DataHooks::Reset();
  ConfigHooks::Reset();
}

void RebirthWorld::Enter() {
  engine::SceneManager::LoadSceneNow("AddressResources/Scenes/RebirthMain.scene");
  h.Step(kFrame, 2);
}

void RebirthWorld::OpenHall() {
  PlayerData::GetDataForId<SystemOpen>(DataEnum::SystemOpen).OpenSystem(ESystemType::ZhenWuDian);
  // The panel manager's presence stands for a loaded scene, so a second call keeps the scene and
  // its open panels.
  if (!Obj(kPanels)) Enter();
  TapAndSettle(kHallEntry);
}

void RebirthWorld::OpenAttributes() {
  if (!Obj(kPanels)) Enter();
  TapAndSettle(kAttributeEntry);
}

engine::GameObject* RebirthWorld::OpenDirect(const std::string& name, std::function<void(engine::GameObject*)> call) {
  if (!Obj(kPanels)) Enter();
  UIOpenPanelMgr::Instance()->NoBlurOpenPanelCall(name, std::move(call));
  Settle();
  return Obj(std::string(kPanels) + "/" + name);
}

void RebirthWorld::TapAndSettle(const std::string& path) {
  // A failed assertion leaves only this function: the caller carries on, without the settling
  // frames.
  ASSERT_TRUE(h.Tap(path)) << "nothing to tap at " << path;
  Settle();
}

engine::GameObject* RebirthWorld::Child(engine::GameObject* root, const std::string& path) {
  if (!root) return nullptr;
  engine::Transform* t = root->transform()->Find(path);
  return t ? t->gameObject() : nullptr;
}

bool RebirthWorld::Shown(const std::string& path) {
  engine::GameObject* g = Obj(path);
  return g && g->activeInHierarchy();
}

std::string RebirthWorld::TextOf(const std::string& path) {
  engine::GameObject* g = Obj(path);
  if (!g) {
    // An inactive object: found from its nearest active ancestor.
    std::string head = path;
    // For "A/B/C" with B inactive, "A/B" is tried first, then "A", from which Child looks up
    // "B/C"; the +1 skips the slash.
    while (!g && head.rfind('/') != std::string::npos) {
      head = head.substr(0, head.rfind('/'));
      if (engine::GameObject* root = Obj(head)) g = Child(root, path.substr(head.size() + 1));
    }
  }
  auto* text = g ? g->GetComponent<engine::Text>() : nullptr;
  return text ? text->text() : "<none at " + path + ">";
}

std::vector<std::string> RebirthWorld::OpenPanels() {
  std::vector<std::string> out;
  engine::GameObject* mgr = Obj(kPanels);
  if (!mgr) return out;
  // A panel being destroyed can still be among the children, so it is left out here.
  for (int i = 0; i < mgr->childCount(); ++i)
    if (!mgr->GetChild(i)->IsDestroyPending()) out.push_back(mgr->GetChild(i)->name());
  return out;
}

void RebirthWorld::SetTokens(int n) {
  Currency& p = purse();
  // Only the difference is booked: with 5 held, a target of 2 subtracts 3, and an equal amount
  // books nothing.
  const mpz_class have = p.GetValue(CurrencyEnum::ZhenWuFu);
  if (have < n) p.AddValue(CurrencyEnum::ZhenWuFu, mpz_class(n) - have, true);
  else if (have > n) p.SubValue(CurrencyEnum::ZhenWuFu, have - n, true);
}

void RebirthWorld::Listen(CV_EventType type) {
  // The action gets a raw pointer, so owners_ keeps the int alive for as long as the listener is
  // registered.
  auto owner = std::make_shared<int>(0);
  owners_.push_back(owner);
  EventAction a = EventAction::Bind(owner.get(), [this, type](const std::string&, const std::string&, const std::string&) {
    journal.push_back(CV_EventTypeName(type));
  });
  EventManager::Instance().AddEventListener(type, a);
  listeners_.emplace_back(type, a);
}

}  // namespace rebirth_test
