#pragma once
// The item fixture (tests/fixtures/ui/items): a scene of item cells, a figure box and a Power
// box over the data fixture tables with the item fixture's item, equipment, weapon and art
// tables, on a fake platform. The shipped templates of the cells, the item card and the
// effect are found behind the fixture's own files.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "data/Currency.h"
#include "data/Equipment.h"
#include "data/PlayerData.h"
#include "engine/scene/GameObject.h"
#include "support/Harness.h"
#include "support/core/FakePlatform.h"

namespace item_test {

constexpr float kFrame = 1.0f / 60.0f;

class ItemWorld : public ::testing::Test {
 protected:
  ItemWorld();
  ~ItemWorld() override;

  static engine::GameObject* Obj(const std::string& path) { return engine::GameObject::Find(path); }
  template <typename T>
  static T* Comp(const std::string& path) {
    engine::GameObject* g = Obj(path);
    return g ? g->GetComponent<T>() : nullptr;
  }
  static Currency& purse() { return PlayerData::GetCurrency(); }
  static Equipment& equipment() { return PlayerData::GetDataForId<Equipment>(DataEnum::Equipment); }
  // One new bag piece of an item; its running index.
  static int AddPiece(int itemId);
  // Strengthening stars on a bag piece, as the strengthening leaves them.
  static void SetStars(int index, int stars);
  // Bus events of one type counted as they arrive.
  void Count(CV_EventType type, int& into);

  FakePlatformScope platform;
  testing_support::Harness h;
  std::vector<std::pair<CV_EventType, EventAction>> listeners_;
  std::vector<std::shared_ptr<int>> owners_;
};

}  // namespace item_test
