#pragma once
// The rebirth hall, the attribute views and the rebirth panels over small tables
// (tests/fixtures/panels/rebirth): the artifacts 青锋鉴 101, 玄铁环 102 and 紫云佩 103 at 1, 2
// and 5 rebirth tokens (the shipped attribute template places seventeen more icons the table
// lacks), the talents 闭关 1001, 铁骨 1002 and 灵台 1003, rating bands of clear time (神速 up to
// 1800 s, 快 up to 3600 s, 慢 beyond) and of Power (弱 up to 100000, 强 beyond), two tower
// slots; in a scene with the two entries, a fight controller, the hero info box, a blurring
// panel manager and the toast widget, whose boot scene "EnterScene" is a scene with one
// object "BootMark". The panels are the shipped templates.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "data/Currency.h"
#include "data/Level.h"
#include "data/LingLongTa.h"
#include "data/PlayerData.h"
#include "data/Talent.h"
#include "data/ZhenWuDian.h"
#include "engine/scene/GameObject.h"
#include "support/Harness.h"
#include "support/core/FakePlatform.h"

namespace rebirth_test {

constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kPanels = "Canvas/OpenPanelMgr";
constexpr const char* kHallEntry = "Canvas/R/btnZhenWuDian";
constexpr const char* kAttributeEntry = "Canvas/R/btnAttribute";
constexpr const char* kHall = "Canvas/OpenPanelMgr/UIZhenWuDianPanel";
constexpr const char* kHallBG = "Canvas/OpenPanelMgr/UIZhenWuDianPanel/animaNode/BG";
constexpr const char* kAttribute = "Canvas/OpenPanelMgr/UIAttributePanel/animaNode/BG";
constexpr const char* kCard = "Canvas/OpenPanelMgr/UIShenQiDetailPanel/animaNode/BG";
constexpr const char* kConfirm = "Canvas/OpenPanelMgr/UIRestartTipPanel";

class RebirthWorld : public ::testing::Test {
 protected:
  RebirthWorld();
  ~RebirthWorld() override;

  void Enter();
  // Opens the hall through its entry (the feature opened first) and waits for its first page.
  void OpenHall();
  void OpenAttributes();
  // Opens a panel by name through the manager without the backdrop and settles.
  engine::GameObject* OpenDirect(const std::string& name, std::function<void(engine::GameObject*)> call);
  void TapAndSettle(const std::string& path);
  void Settle(int frames = 30) { h.Step(kFrame, frames); }

  static engine::GameObject* Obj(const std::string& path) { return engine::GameObject::Find(path); }
  // A child by relative path, active or not.
  static engine::GameObject* Child(engine::GameObject* root, const std::string& path);
  static bool Shown(const std::string& path);
  static std::string TextOf(const std::string& path);
  // The names of the panels under the manager that are not being destroyed.
  static std::vector<std::string> OpenPanels();

  static ZhenWuDian& hall() { return PlayerData::GetDataForId<ZhenWuDian>(DataEnum::ZhenWuDian); }
  static Talent& talents() { return PlayerData::GetDataForId<Talent>(DataEnum::Talent); }
  static Level& level() { return PlayerData::GetDataForId<Level>(DataEnum::Level); }
  static Currency& purse() { return PlayerData::GetCurrency(); }
  static LingLongTa& tower() { return PlayerData::GetDataForId<LingLongTa>(DataEnum::LingLongTa); }
  static int64_t Tokens() { return purse().GetValue(static_cast<int>(CurrencyEnum::ZhenWuFu)); }
  static void SetTokens(int n);
  // Bus events of this type noted as they arrive, into `journal`.
  void Listen(CV_EventType type);

  FakePlatformScope platform;
  testing_support::Harness h;
  std::vector<std::string> toasts;
  std::vector<std::string> journal;

 private:
  std::vector<std::pair<CV_EventType, EventAction>> listeners_;
  std::vector<std::shared_ptr<int>> owners_;
};

}  // namespace rebirth_test
