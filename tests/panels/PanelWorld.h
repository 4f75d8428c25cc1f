#pragma once
// The main screen and its mission bar (tests/fixtures/panels) over the data fixture tables
// with the panels fixture's missions, levels and texts laid over them, on a fake platform
// whose server-time answers the test holds or gives.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "data/Level.h"
#include "data/Mission.h"
#include "data/PlayerData.h"
#include "engine/scene/GameObject.h"
#include "panels/mission/UIMissionMgr.h"
#include "support/Harness.h"
#include "support/core/FakePlatform.h"

namespace panels_test {

constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kMain = "Canvas/RootPanel/MainPanel";
constexpr const char* kBar = "Canvas/RootPanel/MainPanel/L/Mission";

// The bar's progress text: full red until met, full green once met.
inline std::string Red(const std::string& t) { return "<#FF0000>" + t + "</color>"; }
inline std::string Green(const std::string& t) { return "<#00FF00>" + t + "</color>"; }

// The fake platform with the server-time request of the ranking clean-up held: each request
// is noted and answered only when the test says so.
class ClockPlatform : public FakePlatform {
 public:
  std::vector<Action> timeRequests;
  void GetBiTimeNoNextDay(const Action& callback) override { timeRequests.push_back(callback); }
};

class ClockPlatformScope {
 public:
  ClockPlatformScope();
  ~ClockPlatformScope();
  ClockPlatform& fake() { return *fake_; }

 private:
  ClockPlatform* fake_ = nullptr;
};

class PanelWorld : public ::testing::Test {
 protected:
  PanelWorld();
  ~PanelWorld() override;

  // Loads the fixture's main scene (after the test has planted or changed what it needs).
  void Enter();
  static engine::GameObject* Obj(const std::string& path) { return engine::GameObject::Find(path); }
  std::string TextOf(const std::string& path) { return h.Text(path); }
  UIMissionMgr* Bar() { return UIMissionMgr::Instance(); }
  Mission& missions() { return PlayerData::GetDataForId<Mission>(DataEnum::Mission); }
  Level& level() { return PlayerData::GetDataForId<Level>(DataEnum::Level); }
  // Makes mission `id` current with the stored counter `tarValue`, as the module would hold it.
  void MakeCurrent(int id, int tarValue = 0);
  // Bus events of one type noted as they arrive, as "Name(a,b,c)".
  void Listen(CV_EventType type, std::vector<std::string>& into);

  ClockPlatformScope platform;
  testing_support::Harness h;
  std::vector<std::string> toasts;
  // Toasts and the events of Listen in one order.
  std::vector<std::string> journal;

 private:
  std::vector<std::pair<CV_EventType, EventAction>> listeners_;
  std::vector<std::shared_ptr<int>> owners_;
};

}  // namespace panels_test
