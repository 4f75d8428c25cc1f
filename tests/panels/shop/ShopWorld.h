#pragma once
// The shop page over small tables (tests/fixtures/panels/shop): goods 1001 铁矿 (999 silver),
// 1002 铜矿 (7), 1003 流云剑法 (200), 1004 落雪剑谱 (300) from shop level 0, 1005 青钢剑 and
// 1006 传家宝 (unique) from level 1, and 1007 (a second 落雪剑谱) beyond the searchable levels;
// shop level 1 costs 300000 silver, level 2 is the top; guest levels 0 (no discount), 1 (85,
// needs 50 reputation) and 2 (80, needs 150, the top). On a fake platform, in a scene with the
// main screen's top layer, the object pools, a blurring panel manager and the toast widget;
// the page and the panels are the shipped templates.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/Currency.h"
#include "data/PlayerData.h"
#include "data/Shop.h"
#include "engine/scene/GameObject.h"
#include "support/Harness.h"
#include "support/core/FakePlatform.h"

class UIShopItem;
class UIShopPanel;

namespace shop_test {

constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kPanels = "Canvas/OpenPanelMgr";
constexpr const char* kTopLayer = "Canvas/RootPanel/MainPanel/TopLayer";
constexpr const char* kPage = "Canvas/RootPanel/MainPanel/TopLayer/UIShopPanel";

class ShopWorld : public ::testing::Test {
 protected:
  ShopWorld();
  ~ShopWorld() override;

  void Enter();
  // The page template under the top layer, started and with every row built.
  UIShopPanel* OpenPage();
  UIShopPanel* Page();
  // The page's active rows in sibling order.
  std::vector<UIShopItem*> Rows();
  std::vector<int> RowPoolIds();
  // The panel of that name under the manager, once it is there.
  engine::GameObject* Panel(const std::string& name);
  template <typename T>
  T* PanelComponent(const std::string& name) {
    engine::GameObject* p = Panel(name);
    return p ? p->GetComponent<T>() : nullptr;
  }
  // The names of the panels under the manager that are not being destroyed.
  std::vector<std::string> OpenPanels();
  void Settle(int frames = 30) { h.Step(kFrame, frames); }

  // The offer replaced by entries of these pool ids, indices 100, 101, ...
  static void SetOffer(const std::vector<int>& poolIds);
  static int IndexOf(int poolId);
  static void Silver(int64_t amount);
  static void Reputation(int64_t amount);
  static void OpenGuestLevels();

  static Shop& shop() { return PlayerData::GetDataForId<Shop>(DataEnum::Shop); }
  static Currency& purse() { return PlayerData::GetCurrency(); }
  static bool Shown(const engine::Ref<engine::GameObject>& g) { return g.IsLive() && g->activeInHierarchy(); }
  static engine::GameObject* Child(engine::GameObject* root, const std::string& path);

  FakePlatformScope platform;
  testing_support::Harness h;
  std::vector<std::string> toasts;
};

}  // namespace shop_test
