#pragma once
// The bag page's pieces (the shipped templates) over the data fixture tables with the
// bag fixture's items, equipment, recipes, bag levels and texts laid over them
// (tests/fixtures/panels/bag), in a small scene with the top layer, the object pool and the
// panel manager, on a fake platform. The hero's attribute totals are the test's `attributes`.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/ConfigEnums.h"
#include "data/Currency.h"
#include "data/PlayerData.h"
#include "engine/scene/GameObject.h"
#include "support/Harness.h"
#include "support/core/FakePlatform.h"
#include "support/core/ToastRecorder.h"

namespace bag_test {

constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kTop = "Canvas/RootPanel/MainPanel/TopLayer";
constexpr const char* kPanels = "Canvas/OpenPanelMgr";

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

  FakePlatformScope platform;
  testing_support::Harness h;
  std::unique_ptr<testing_support::ToastRecorder> toasts;
  std::map<EAttribute, int64_t> attributes;
};

}  // namespace bag_test
