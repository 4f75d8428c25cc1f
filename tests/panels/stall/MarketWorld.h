#pragma once
// The market page and the automatic attack's button over small tables
// (tests/fixtures/panels/stall): 客栈 (1000 silver; levels 1 to 5 whose steps need two, three,
// four and five of its five materials 3001 to 3005; income 100, 120, 150000, 180000, 200000
// a second), 当铺 (5000 silver; one step whose material columns hold an id without a count and
// a count without an id; income 30 and 40) and 乐坊 (20000 silver; one level of income 3);
// artifacts 1 and 2 of +50 % stall income each and 3 of +1 automatic attack a second; four
// automatic-attack levels needing 10, 20 and 40 experience (rates 1, 1.25, 1.5, 2.5), unlocked
// at level 3, bursts of 75 s; on a fake platform, in a scene holding the shipped page, the
// shipped button, a blurring panel manager and the toast widget.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "config/ConfigEnums.h"
#include "data/Currency.h"
#include "data/Fangshi.h"
#include "data/PlayerData.h"
#include "data/YuQi.h"
#include "data/ZhenWuDian.h"
#include "engine/scene/GameObject.h"
#include "support/Harness.h"
#include "support/core/FakePlatform.h"

class UIFangshiItem;

namespace stall_test {

constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kPage = "Canvas/TopLayer/UIFangShiPanel";
constexpr const char* kButton = "Canvas/R/YuQiBtn";
constexpr const char* kPanels = "Canvas/OpenPanelMgr";
constexpr const char* kUpgradePanel = "Canvas/OpenPanelMgr/UIZiChanUpgradePanel";
constexpr const char* kYuQiPanel = "Canvas/OpenPanelMgr/UIYuQiPanel";

class MarketWorld : public ::testing::Test {
 protected:
  MarketWorld();
  ~MarketWorld() override;

  // Loads the scene (after the test has planted what it needs) and lets it start.
  void Enter();
  void Settle(int frames = 30) { h.Step(kFrame, frames); }
  void TapAndSettle(const std::string& path);

  static engine::GameObject* Obj(const std::string& path) { return engine::GameObject::Find(path); }
  // A child by relative path, active or not.
  static engine::GameObject* Child(engine::GameObject* root, const std::string& path);
  static bool Shown(engine::GameObject* root, const std::string& path);
  static std::string TextAt(engine::GameObject* root, const std::string& path);
  static std::string RowPath(int id) { return std::string(kPage) + "/Fangshi" + std::to_string(id); }
  static UIFangshiItem* Row(int id);
  // The names of the panels under the manager (the backdrop included).
  static std::vector<std::string> OpenPanels();

  static Currency& purse() { return PlayerData::GetCurrency(); }
  static Fangshi& stalls() { return PlayerData::GetDataForId<Fangshi>(DataEnum::Fangshi); }
  static YuQi& yuqi() { return PlayerData::GetDataForId<YuQi>(DataEnum::YuQi); }
  static ZhenWuDian& hall() { return PlayerData::GetDataForId<ZhenWuDian>(DataEnum::ZhenWuDian); }
  // Exactly this much of a currency.
  static void Hold(CurrencyEnum id, int64_t amount);
  static int64_t Held(CurrencyEnum id);
  // Pieces of a material.
  static void AddPieces(int item, int count);
  // None of the materials 3001 to 3005.
  static void ClearPieces();
  // The market and the stalls' features open.
  static void OpenMarket();
  // A stall open at a level, as the module would hold it.
  static void PlantStall(int id, int lv);

  FakePlatformScope platform;
  testing_support::Harness h;
  std::vector<std::string> toasts;
};

}  // namespace stall_test
