#pragma once
// The developer tools over fixture content (tests/fixtures/ui/gm): a main scene with the panel
// manager (no blur), a toast widget whose texts the test reads, the fight view of the fight
// fixture under "Canvas/RootPanel" and a boot scene that only marks its arrival ("BootMark").
// The tables are the data fixture's with the fight fixture's over them and a ladder of three
// levels. The shipped developer templates are found behind the fixture's files. The platform
// is the fake one, with developer mode as the test sets it before Enter().
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/DateTime.h"
#include "data/PlayerData.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Input.h"
#include "support/Harness.h"
#include "support/core/FakePlatform.h"

namespace devtools_test {

constexpr float kFrame = 1.0f / 60.0f;

class DevPlatform : public FakePlatform {
 public:
  static inline bool developerMode = true;
  std::vector<DateTime> moniTimes;
  bool IsGM() override { return developerMode; }
  void MoNiBiTime(const DateTime& time) override { moniTimes.push_back(time); }
};

class DevToolsWorld : public ::testing::Test {
 protected:
  DevToolsWorld();
  ~DevToolsWorld() override;

  // Loads the main scene and the fight view and lets the loads of the start-up arrive.
  void Enter();
  void Frames(int n = 1) { h.Step(kFrame, n); }
  static engine::GameObject* Obj(const std::string& path) { return engine::GameObject::Find(path); }
  template <typename T>
  static T* Comp(const std::string& path) {
    engine::GameObject* g = Obj(path);
    return g ? g->GetComponent<T>() : nullptr;
  }
  template <typename T>
  static T& Module(DataEnum id) {
    return PlayerData::GetDataForId<T>(id);
  }
  // Taps a control and lets a frame pass; false when the tap reached nothing.
  bool Tap(const std::string& path);
  // Types into an input field of the tools.
  static void Type(const std::string& path, const std::string& text);
  // Writes the pending documents to the fake platform and answers the stored one.
  std::string Stored(const std::string& key);
  DevPlatform& platform() { return *scope_.fake; }
  // Presses and releases a key over two frames.
  void Press(engine::KeyCode key);

  // The fake platform in place for the life of the world (made before the run).
  struct PlatformScope {
    PlatformScope();
    ~PlatformScope();
    DevPlatform* fake = nullptr;
  };
  PlatformScope scope_;
  std::vector<std::string> toasts;
  engine::LogCapture log;
  testing_support::Harness h;
};

}  // namespace devtools_test
