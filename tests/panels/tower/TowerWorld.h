#pragma once
// The storage tower over small tables (tests/fixtures/panels/tower): slots 101, 102 and 201
// costing 1, 2 and 3 剑木 (currency 9; the shipped tower template has nine more slots the
// table lacks), swords 铁剑 (red) and 青钢剑 (blue), the armour 布甲 (green), the trinket 玉佩
// (purple, an equipment that is neither), the material 铁矿 (green), the manual 流云剑法 (white)
// and the unique 传家宝, a bag of 4 places, the tower feature shown but closed; on a fake
// platform, in a scene with the tower's entry button, a blurring panel manager and the toast
// widget. The panels are the shipped templates.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "data/Currency.h"
#include "data/Equipment.h"
#include "data/LingLongTa.h"
#include "data/PlayerData.h"
#include "engine/scene/GameObject.h"
#include "support/Harness.h"
#include "support/core/FakePlatform.h"

class UILingLongTaItem;
class UILingLongSaveItem;
class UILingLongSaveItemPanel;

namespace tower_test {

constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kPanels = "Canvas/OpenPanelMgr";
constexpr const char* kTowerPanel = "Canvas/OpenPanelMgr/UILingLongTaPanel";
constexpr const char* kStorePanel = "Canvas/OpenPanelMgr/UILingLongSaveItemPanel";
constexpr const char* kUnlockPanel = "Canvas/OpenPanelMgr/UILingLongTaUnlockPanel";
constexpr const char* kEntry = "Canvas/R/LingLongTaBtn";
constexpr const char* kDialog = "Canvas/DailogPanel";

class TowerWorld : public ::testing::Test {
 protected:
  TowerWorld();
  ~TowerWorld() override;

  void Enter();
  // Opens the tower through its entry button (the feature opened first) and waits for it.
  void OpenTower();
  // Taps an object and steps until the panels under the manager settle.
  void TapAndSettle(const std::string& path);
  void Settle(int frames = 30) { h.Step(kFrame, frames); }

  static engine::GameObject* Obj(const std::string& path) { return engine::GameObject::Find(path); }
  // A child by relative path, active or not.
  static engine::GameObject* Child(engine::GameObject* root, const std::string& path);
  static bool Shown(engine::GameObject* root, const std::string& path);
  std::string SlotPath(int slot) const;
  UILingLongTaItem* Slot(int slot);
  UILingLongSaveItemPanel* Store();
  // The store panel's rows in sibling order.
  std::vector<UILingLongSaveItem*> Rows();
  // The names of the panels under the manager (the backdrop included).
  std::vector<std::string> OpenPanels();

  static Currency& purse() { return PlayerData::GetCurrency(); }
  static Equipment& equipment() { return PlayerData::GetDataForId<Equipment>(DataEnum::Equipment); }
  static LingLongTa& tower() { return PlayerData::GetDataForId<LingLongTa>(DataEnum::LingLongTa); }
  static void JianMu(int n);
  static int AddPiece(int itemId);
  static void SetStars(int index, int stars);
  // Stores a bag piece in a slot, unlocking it first.
  static void StoreDirect(int slot, int index);
  // Bus events of these types noted as they arrive, into `journal`.
  void Listen(CV_EventType type);

  FakePlatformScope platform;
  testing_support::Harness h;
  std::vector<std::string> toasts;
  std::vector<std::string> journal;

 private:
  std::vector<std::pair<CV_EventType, EventAction>> listeners_;
  std::vector<std::shared_ptr<int>> owners_;
};

}  // namespace tower_test
