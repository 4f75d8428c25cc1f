#pragma once
// The interface fixture (tests/fixtures/ui): its scene of tabs, gates, red dots and menu
// buttons over the data fixture tables with the fixture's feature rows, on a fake platform.
// The mission module's red-dot answers are scripted by the test.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/GlobalFunc.h"
#include "data/Mission.h"
#include "data/PlayerData.h"
#include "data/SystemOpen.h"
#include "engine/scene/GameObject.h"
#include "support/Harness.h"
#include "support/core/FakePlatform.h"

namespace ui_test {

// The mission module with red-dot answers set by the test; RunRed answers CheckRed as the
// mission module does.
class RedMission : public Mission {
 public:
  static inline std::map<std::string, bool> red;
  static inline std::vector<std::string> runs;
  bool CheckRed(const std::string& type) override { return red[type]; }
  bool RunRed(const std::string& type) override {
    runs.push_back(type);
    return CheckRed(type);
  }
};

constexpr float kFrame = 1.0f / 60.0f;

class UiWorld : public ::testing::Test {
 protected:
  UiWorld();
  ~UiWorld() override;

  static engine::GameObject* Obj(const std::string& path) { return engine::GameObject::Find(path); }
  template <typename T>
  static T* Comp(const std::string& path) {
    engine::GameObject* g = Obj(path);
    return g ? g->GetComponent<T>() : nullptr;
  }
  SystemOpen& systemOpen() { return PlayerData::GetDataForId<SystemOpen>(DataEnum::SystemOpen); }
  // Bus events of one type noted as they arrive.
  void Listen(CV_EventType type, std::vector<std::string>& into);
  // Texts of the toasts queued or shown since the start.
  std::vector<std::string> Toasts();

  FakePlatformScope platform;
  testing_support::Harness h;
  std::vector<std::string> toasts;
  std::vector<std::pair<CV_EventType, EventAction>> listeners_;
  std::vector<std::shared_ptr<int>> owners_;
};

}  // namespace ui_test
