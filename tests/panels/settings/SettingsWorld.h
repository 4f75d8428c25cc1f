#pragma once
// The settings and invitation panels over a small main screen (tests/fixtures/panels/settings):
// the entry container with the settings and invitation entries, the panel manager with its
// blurred backdrop, the music source, and a boot scene the clear-data action loads. The data
// fixture's tables carry the fixture's notices, invitation stages and texts; the platform is
// the fake one, in developer mode and offering invitations unless a test says otherwise.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "data/PlayerData.h"
#include "engine/scene/GameObject.h"
#include "support/Harness.h"
#include "support/core/FakePlatform.h"

namespace settings_test {

constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kEntries = "Canvas/RootPanel/MainPanel/R";
constexpr const char* kPanels = "Canvas/OpenPanelMgr";

class SettingsWorld : public ::testing::Test {
 protected:
  explicit SettingsWorld(const std::map<std::string, std::string>& tableOverrides = {});
  ~SettingsWorld() override;

  // Loads the fixture's main screen (after the test has set what it needs).
  void Enter();
  void Frames(int n) { h.Step(kFrame, n); }
  static engine::GameObject* Obj(const std::string& path) { return engine::GameObject::Find(path); }
  static std::string PanelPath(const std::string& name) { return std::string(kPanels) + "/" + name; }
  // Taps an entry of the main screen, or a control of an open panel, and lets the panel load.
  bool TapEntry(const std::string& entry);
  bool TapIn(const std::string& panel, const std::string& control);
  std::string TextOf(const std::string& path) { return h.Text(path); }
  // Whether the object exists and is active in the hierarchy.
  static bool Shown(const std::string& path) { return Obj(path) != nullptr; }
  FakePlatform& fake() { return platform.fake(); }
  template <typename T>
  static T& Module(DataEnum id) {
    return PlayerData::GetDataForId<T>(id);
  }
  // The document of a module as it would be written next: the waiting one, else the stored.
  std::string Pending(DataEnum id);

  FakePlatformScope platform;
  testing_support::Harness h;
  std::vector<std::string> toasts;
};

}  // namespace settings_test
