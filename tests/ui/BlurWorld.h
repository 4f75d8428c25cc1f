#pragma once
// The blur fixture (tests/fixtures/ui/blur): a busy background, two backdrop buttons (one
// naming a missing panel asset), two feature gates and the panel manager, over the data
// fixture tables with a feature table of a flying and a non-flying feature. The interface
// camera is "UICamera".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/PlayerData.h"
#include "data/SystemOpen.h"
#include "engine/scene/GameObject.h"
#include "support/Harness.h"
#include "support/core/FakePlatform.h"

namespace engine {
class UIGrabPassFeature;
}

namespace blur_test {

constexpr float kFrame = 1.0f / 60.0f;

class BlurWorld : public ::testing::Test {
 protected:
  BlurWorld();
  ~BlurWorld() override;

  static engine::GameObject* Obj(const std::string& path) { return engine::GameObject::Find(path); }
  // A template of the fixture's panel folder, built under `parent` now (not through a load).
  static engine::GameObject* Build(const std::string& panel, engine::GameObject* parent);
  static int ChildrenNamed(engine::GameObject* parent, const std::string& name);
  SystemOpen& systemOpen() { return PlayerData::GetDataForId<SystemOpen>(DataEnum::SystemOpen); }
  engine::UIGrabPassFeature* grabPass();

  FakePlatformScope platform;
  testing_support::Harness h;
};

}  // namespace blur_test
