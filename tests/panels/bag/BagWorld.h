#pragma once
// The bag page and its dialogs (the shipped templates) over the data fixture tables with the
// bag fixture's items, equipment, recipes, bag levels and texts laid over them
// (tests/fixtures/panels/bag), in a small scene with the top layer, the object pool and the
// panel manager, on a fake platform. The hero's attribute totals are the test's `attributes`.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "config/ConfigEnums.h"
#include "data/Equipment.h"
#include "data/Currency.h"
#include "data/PlayerData.h"
#include "engine/scene/GameObject.h"
#include "support/Harness.h"
#include "support/core/FakePlatform.h"
#include "support/core/ToastRecorder.h"

class UIBagItem;
class UIBagPanel;

namespace bag_test {

constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kTop = "Canvas/RootPanel/MainPanel/TopLayer";
constexpr const char* kPanels = "Canvas/OpenPanelMgr";
constexpr const char* kPage = "Canvas/RootPanel/MainPanel/TopLayer/UIBagPanel";

class BagWorld : public ::testing::Test {
 protected:
  BagWorld();
  ~BagWorld() override;

  static engine::GameObject* Obj(const std::string& path) { return engine::GameObject::Find(path); }
  template <typename T>
  static T* Comp(const std::string& path) {
    engine::GameObject* g = Obj(path);
    return g ? g->GetComponent<T>() : nullptr;
  }
  // A child by relative path, active or not.
  static engine::GameObject* Child(engine::GameObject* root, const std::string& path);
  static Currency& purse() { return PlayerData::GetCurrency(); }
  static int64_t Silver() { return purse().GetValue(static_cast<int>(CurrencyEnum::YinLiang)); }
  static void SetSilver(int64_t amount);
  // One new piece of an item; its running index.
  static int AddPiece(int itemId);
  // Instantiates a shipped template under the canvas and lets it start.
  engine::GameObject* Make(const std::string& address);

  // Opens the page under the top layer as its tab does, selects tab `tab` and lets the whole
  // list be built.
  UIBagPanel* OpenPage(int tab = 0);
  static UIBagPanel* Page();
  // Selects a tab of the page's own tab group and lets the list be built.
  void Tab(int tab);
  // Steps until the builder is idle (at most `frames`).
  void Build(int frames = 200);
  // A path under the page.
  static std::string P(const std::string& rel) { return std::string(kPage) + "/" + rel; }
  static bool Shown(const std::string& rel);
  std::string Text(const std::string& rel);
  // The page's cells in list order, and their item ids.
  std::vector<UIBagItem*> Cells();
  std::vector<int> CellIds();
  // Taps the cell at a list position.
  void TapCell(int position);
  UIBagItem* Selected();
  static Equipment& equipment() { return PlayerData::GetDataForId<Equipment>(DataEnum::Equipment); }
  static void SetStars(int index, int stars);
  // The current mission (the sell button counts finished missions from it).
  static void SetMission(int id);
  // The currency document as the platform stores it, after the pending saves are written.
  nlohmann::json SavedCurrency();
  FakePlatform& fake() { return platform.fake(); }

  FakePlatformScope platform;
  testing_support::Harness h;
  std::unique_ptr<testing_support::ToastRecorder> toasts;
  std::map<EAttribute, int64_t> attributes;
};

}  // namespace bag_test
