#pragma once
// The martial-arts page and the imprint panels (the shipped templates) over the data fixture
// tables with the art fixture's arts and the page fixture's texts, level cap and pictures
// (tests/fixtures/wuxue), in a small scene with the top layer, the panel manager and a sound
// player, on a fake platform. The root bone total is the test's `genJi`.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/Currency.h"
#include "data/PlayerData.h"
#include "data/WuXue.h"
#include "engine/scene/GameObject.h"
#include "panels/wuxue/UIWuXuePanel.h"
#include "support/Harness.h"
#include "support/core/FakePlatform.h"
#include "support/core/ToastRecorder.h"

namespace wuxue_test {

constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kTop = "Canvas/RootPanel/MainPanel/TopLayer";
constexpr const char* kPage = "Canvas/RootPanel/MainPanel/TopLayer/UIWuXuePanel";
constexpr const char* kPanels = "Canvas/OpenPanelMgr";

class WuXueWorld : public ::testing::Test {
 protected:
  WuXueWorld();
  ~WuXueWorld() override;

  static engine::GameObject* Obj(const std::string& path) { return engine::GameObject::Find(path); }
  template <typename T>
  static T* Comp(const std::string& path) {
    engine::GameObject* g = Obj(path);
    return g ? g->GetComponent<T>() : nullptr;
  }
  static WuXue& arts() { return PlayerData::GetDataForId<WuXue>(DataEnum::WuXue); }
  static Currency& purse() { return PlayerData::GetCurrency(); }
  static int64_t Silver() { return purse().GetValue(static_cast<int>(CurrencyEnum::YinLiang)); }
  static void SetSilver(int64_t amount);
  // A new registry from what is stored, after the start-up pass (the default art learnt).
  static void FreshPlayer();
  // Learns arts (without toasts; with the new-art mark when asked).
  static void Learn(const std::vector<int>& ids, bool markNew = false);
  static void SetLevel(int id, int lv) { arts().GetWuXue(id)->lv = lv; }

  // Opens the page under the top layer as its tab does, and lets it start.
  UIWuXuePanel* OpenPage();
  void ClosePage();
  UIWuXuePanel* Page() { return Comp<UIWuXuePanel>(kPage); }
  // A path under the page.
  static std::string P(const std::string& rel) { return std::string(kPage) + "/" + rel; }
  // The names of the listed rows, in order.
  std::vector<std::string> RowNames();
  std::string Text(const std::string& path) { return h.Text(path); }
  bool Shown(const std::string& path) { return Obj(path) != nullptr; }
  // Opens a panel by name without the backdrop and lets it start.
  engine::GameObject* OpenPanel(const std::string& name);
  // The sounds started since the world began, by clip address.
  std::vector<std::string> Sounds();

  FakePlatform& fake() { return platform.fake(); }

  FakePlatformScope platform;
  testing_support::Harness h;
  std::unique_ptr<testing_support::ToastRecorder> toasts;
  int64_t genJi = 0;
};

}  // namespace wuxue_test
