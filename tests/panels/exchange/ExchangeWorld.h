#pragma once
// The exchange shops over their fixture (tests/fixtures/panels/exchange): a page holder
// "Canvas/Pages" where a test places a shop page, the blurring panel manager for the common
// dialogs, a marquee and the toast widget; the hero knows the starting art and has learned the
// art of 太极剑法 (30020) as Red. The pages, rows and dialogs are the shipped templates.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/EventManager.h"
#include "data/Currency.h"
#include "data/DuiJue.h"
#include "data/Equipment.h"
#include "data/PlayerData.h"
#include "data/ZJShiLian.h"
#include "engine/scene/GameObject.h"
#include "support/Harness.h"
#include "support/core/FakePlatform.h"

namespace exchange_test {

constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kPages = "Canvas/Pages";
constexpr const char* kPanels = "Canvas/OpenPanelMgr";
constexpr const char* kBuyDialog = "Canvas/OpenPanelMgr/UICommonBuyItemPanel";
constexpr const char* kSellDialog = "Canvas/OpenPanelMgr/UICommonSellTipPanel";
constexpr const char* kBuyButton = "Canvas/OpenPanelMgr/UICommonBuyItemPanel/animaNode/BG/ResumeBtn";
constexpr const char* kSellConfirm = "Canvas/OpenPanelMgr/UICommonSellTipPanel/BG/ConfirmBtn";
// Fixture shop ids.
constexpr int kDuelSpecial = 2001, kDuelUnique = 2002, kDuelWeapon = 2003;
constexpr int kScriptureLearned = 3001, kScriptureRed = 3002, kScriptureWhite = 3003;
// Fixture items.
constexpr int kTaiJi = 30020, kHeirloom = 60001, kIronSword = 40001, kBlueSword = 40002, kLiuYun = 30010;

class ExchangeWorld : public ::testing::Test {
 protected:
  // `tables`: table files laid over the fixture's (file name to text).
  explicit ExchangeWorld(const std::map<std::string, std::string>& tables = {});
  ~ExchangeWorld() override;

  void Enter();
  // Places a page template under "Canvas/Pages" as a tab page is placed, and steps until it is
  // there (Start not yet run).
  engine::GameObject* PlacePage(const std::string& name);
  void Frames(int n, float dt = kFrame) { h.Step(dt, n); }
  void Settle(int frames = 30) { h.Step(kFrame, frames); }
  bool Tap(const std::string& path) { return h.Tap(path); }
  void TapAndSettle(const std::string& path) {
    ASSERT_TRUE(h.Tap(path)) << "nothing to tap at " << path;
    Settle();
  }

  static engine::GameObject* Obj(const std::string& path) { return engine::GameObject::Find(path); }
  static engine::GameObject* Child(engine::GameObject* root, const std::string& path);
  static bool Shown(engine::GameObject* root, const std::string& path);
  static std::string TextAt(engine::GameObject* root, const std::string& path);
  // The components of the rows under `content`, in sibling order (rows being destroyed left out).
  template <typename Row>
  static std::vector<Row*> RowsUnder(engine::GameObject* content) {
    std::vector<Row*> out;
    if (!content) return out;
    for (int i = 0; i < content->childCount(); ++i) {
      engine::GameObject* g = content->GetChild(i);
      if (g->IsDestroyPending()) continue;
      if (auto* row = g->GetComponent<Row>()) out.push_back(row);
    }
    return out;
  }
  // The names of the panels under the manager (the backdrop included), pending ones left out.
  static std::vector<std::string> OpenPanels();

  static Currency& purse() { return PlayerData::GetCurrency(); }
  static int64_t Held(int itemId) { return purse().GetValue(itemId); }
  static void Give(int itemId, int64_t n);
  static int AddPiece(int itemId);
  static Equipment& equipment() { return PlayerData::GetDataForId<Equipment>(DataEnum::Equipment); }
  static DuiJue& duel() { return PlayerData::GetDataForId<DuiJue>(DataEnum::DuiJue); }
  static ZJShiLian& trial() { return PlayerData::GetDataForId<ZJShiLian>(DataEnum::ZJShiLian); }
  // Bus events of this type noted as they arrive, into `journal`.
  void Listen(CV_EventType type);

  FakePlatformScope platform;
  testing_support::Harness h;
  std::vector<std::string> toasts;
  std::vector<std::string> marquee;
  std::vector<std::string> journal;

 private:
  std::vector<std::pair<CV_EventType, EventAction>> listeners_;
  std::vector<std::shared_ptr<int>> owners_;
};

}  // namespace exchange_test
