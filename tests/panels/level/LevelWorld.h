#pragma once
// The level boss's panels over the real fight view (tests/fixtures/level's view, whose boss
// display carries UIBossPanel) and the shipped panel templates, on the fight fixture's
// tables with the level fixture's bosses, ratings, story lines and artifacts laid over them.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "battle/FightTestUtil.h"
#include "core/CV_EventType.h"
#include "data/Level.h"
#include "data/Mission.h"
#include "data/ZhenWuDian.h"
#include "engine/scene/GameObject.h"
#include "support/core/EventRecorder.h"

class UIBossPanel;
class CountingTimeBox;

namespace level_test {

class LevelWorld : public fighttest::FightFixture {
 public:
  // The text of the text element at `path` below `root`; "<none>" without one.
  static std::string TextAt(engine::GameObject* root, const std::string& path);
  static bool ActiveAt(engine::GameObject* root, const std::string& path);
  // The item cells below `parent` that show, in sibling order, as "id x count".
  static std::vector<std::string> Cells(engine::GameObject* parent);

 protected:
  explicit LevelWorld(const std::map<std::string, std::string>& docs = {});
  ~LevelWorld() override;

  // A panel opened by name under the panel manager, once it has arrived.
  engine::GameObject* OpenPanel(const std::string& name);
  engine::GameObject* Panel(const std::string& name) const { return openPanels->FindChild(name); }

  UIBossPanel* Display() const;
  CountingTimeBox* Countdown() const;
  std::string CountdownText() const { return TextAt(fight->bossPanel.get(), "TimeBox/txtTime"); }
  // The level's boss fight started, the platform up and the boss arrived.
  void BossUp();
  void Kill();

  Level& Lv() { return Module<Level>(DataEnum::Level); }
  Mission& Missions() { return Module<Mission>(DataEnum::Mission); }
  ZhenWuDian& Artifacts() { return Module<ZhenWuDian>(DataEnum::ZhenWuDian); }
  void Own(std::initializer_list<int> artifacts);

  testing_support::EventRecorder events;
};

}  // namespace level_test
