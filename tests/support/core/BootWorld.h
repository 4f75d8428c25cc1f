#pragma once
// A run of the boot fixture (tests/fixtures/boot) on a platform layer whose answers the test
// sets, with the hooks into the higher layers recording what start-up asks of them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/AAManager.h"
#include "core/CoreHooks.h"
#include "core/GameHooks.h"
#include "core/PlatformAddin.h"
#include "core/PlatformMgr.h"
#include "core/UIOpenPanelMgr.h"
#include "core/WidgetHooks.h"
#include "core/WindowsManager.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "support/Harness.h"

class BootPlatform : public SDKBass {
 public:
  struct Write {
    std::string key, data;
    bool cloud;
  };
  int initCount = 0;
  int64_t initFrame = -1;
  double initTime = -1;
  int gameEnterCount = 0;
  bool gm = true;
  bool ready = true;
  bool ruanzhu = false;
  float waitTime = 5;
  std::vector<Write> writes;

  void Init() override {
    ++initCount;
    initFrame = engine::Time::frameCount();
    initTime = engine::Time::time();
  }
  void GameEnterOk() override { ++gameEnterCount; }
  bool IsGM() override { return gm; }
  bool IsReady() override { return ready; }
  bool IsShowRuanZhu() override { return ruanzhu; }
  float GetWatingDataTime() override { return waitTime; }
  void SaveData(const std::string& key, const std::string& data, bool cloud) override {
    writes.push_back({key, data, cloud});
  }
};

// Installs a fresh facade on a BootPlatform and fresh process-wide services.
class BootPlatformScope {
 public:
  BootPlatformScope() {
    PlatformMgr::SetPlatformFactory([this] {
      auto p = std::make_unique<BootPlatform>();
      platform_ = p.get();
      return p;
    });
    PlatformMgr::ResetInstance();
    PlatformMgr::Instance();
    AAManager::ResetInstance();
    WindowsManager::ResetInstance();
  }
  ~BootPlatformScope() {
    WindowsManager::ResetInstance();
    AAManager::ResetInstance();
    PlatformMgr::SetPlatformFactory(nullptr);
    PlatformMgr::ResetInstance();
  }
  BootPlatform& platform() { return *platform_; }

 private:
  BootPlatform* platform_ = nullptr;
};

inline testing_support::HarnessOptions BootFixture() {
  testing_support::HarnessOptions o;
  o.assetsDir = testing_support::FixturePath("boot");
  return o;
}

constexpr float kFrame = 1.0f / 60.0f;

// Steps frames until `done` or `seconds` of game time; true when done.
inline bool StepFor(testing_support::Harness& h, const std::function<bool()>& done, double seconds) {
  for (double t = 0; t < seconds; t += kFrame) {
    if (done()) return true;
    h.Step(kFrame);
  }
  return done();
}

// The number of direct children of `parent` with that name.
inline int ChildrenNamed(const engine::GameObject* parent, const std::string& name) {
  int n = 0;
  for (int i = 0; i < parent->childCount(); ++i) n += parent->GetChild(i)->name() == name;
  return n;
}
