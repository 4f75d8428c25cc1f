#pragma once
// The privilege and recharge panels (the shipped templates) over the data fixture's tables
// with the privilege fixture's tiers, goods, privilege levels and texts laid over them, in a
// small main scene with the ingot and privilege buttons and a blurring panel manager, on a
// fake platform whose payments complete when the test says.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "data/Currency.h"
#include "data/PlayerData.h"
#include "data/TeQuan.h"
#include "engine/scene/GameObject.h"
#include "support/Harness.h"
#include "support/core/FakePlatform.h"
#include "support/core/ToastRecorder.h"

class UIChongZhiPanel;
class UITeQuanPanel;
class UITeQuanUpgradePanel;

namespace privilege_test {

constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kPanels = "Canvas/OpenPanelMgr";
constexpr const char* kRecharge = "Canvas/OpenPanelMgr/UIChongZhiPanel";
constexpr const char* kPrivilege = "Canvas/OpenPanelMgr/UITeQuanPanel";
constexpr const char* kUpgrade = "Canvas/OpenPanelMgr/UITeQuanUpgradePanel";
constexpr const char* kYuanbaoBtn = "Canvas/RootPanel/MainPanel/R/UIYuanbaoBtn";
constexpr const char* kTeQuanBtn = "Canvas/RootPanel/MainPanel/R/TeQuanBtn";

class PrivilegeWorld : public ::testing::Test {
 protected:
  PrivilegeWorld();
  ~PrivilegeWorld() override;

  // Loads the tables (after the test changed them), the player and the scene.
  void Enter();
  // Keeps the first `n` rows of a fixture table.
  void KeepRows(const std::string& file, size_t n);

  static engine::GameObject* Obj(const std::string& path) { return engine::GameObject::Find(path); }
  template <typename T>
  static T* Comp(const std::string& path) {
    engine::GameObject* g = Obj(path);
    return g ? g->GetComponent<T>() : nullptr;
  }
  std::string TextOf(const std::string& path) { return h.Text(path); }
  bool Shown(const std::string& path) { return Obj(path) != nullptr; }
  void Frames(int n = 1) { h.Step(kFrame, n); }

  static Currency& purse() { return PlayerData::GetCurrency(); }
  static TeQuan& privilege() { return PlayerData::GetDataForId<TeQuan>(DataEnum::TeQuan); }
  static int64_t Ingots() { return purse().GetValue(static_cast<int>(CurrencyEnum::JinYuanBao)); }
  static void SetIngots(int64_t n);
  // The privilege level and the packages claimed, as a saved player would hold them.
  static void PlantPrivilege(int lv, const std::vector<int>& claimed);

  // Taps the ingot button and waits for the panel and its first list.
  UIChongZhiPanel* OpenRecharge();
  // Opens the privilege panel through the panel manager and lets it start.
  UITeQuanPanel* OpenPrivilege();
  // The groups in the list (not those on their way out), and the rows each one shows.
  std::vector<engine::GameObject*> Groups();
  std::vector<int> RowsPerGroup();
  // The shop row of a table row (0-based), as the list holds it.
  std::string ShopRow(int configIndex) const;
  // Bus events of one type noted as they arrive.
  int Count(CV_EventType type);
  // Runs `then` on every event of the type from now on.
  void Listen(CV_EventType type, std::function<void()> then);

  FakePlatform& fake() { return platform.fake(); }

  FakePlatformScope platform;
  testing_support::Harness h;
  std::map<std::string, std::string> tables;
  std::unique_ptr<testing_support::ToastRecorder> toasts;

 private:
  std::map<CV_EventType, int> counts_;
  std::vector<std::pair<CV_EventType, EventAction>> listeners_;
  std::vector<std::shared_ptr<int>> owners_;
};

}  // namespace privilege_test
