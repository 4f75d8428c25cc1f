#pragma once
// The trial panels on the trial fixture (tests/fixtures/panels/trial): a main scene with the
// fight fixture's fight view (its trial display being the shipped one) and the main-screen trial
// button, the shipped panel templates, and three fixture bosses: 10010 (sword) on Monday, 20010
// (spear) on Wednesday and 30010 (blade) on Friday, each fought for 10 s. The game clock is
// the fake platform's and stands where the test puts it before the registry is built.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "battle/FightMgr.h"
#include "core/DateTime.h"
#include "data/PlayerData.h"
#include "data/ZJShiLian.h"
#include "engine/scene/GameObject.h"
#include "panels/trial/UIZJShiLianFightPanel.h"
#include "panels/trial/UIZJShiLian_InfoPanel.h"
#include "support/Harness.h"
#include "support/data/DataFixture.h"

namespace trial_test {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kSword = 10010, kSpear = 20010, kBlade = 30010;
constexpr const char* kPanels = "Canvas/OpenPanelMgr";
constexpr const char* kTrialPanel = "Canvas/OpenPanelMgr/UIZJShiLianPanel";
constexpr const char* kPage = "Canvas/OpenPanelMgr/UIZJShiLianPanel/Root/Pages/UIZJShiLian_InfoPanel";
constexpr const char* kButton = "Canvas/RootPanel/MainPanel/R/ZJShiLianBtn";
constexpr const char* kDisplay = "Canvas/RootPanel/FightUI/BigBossPanel";
constexpr const char* kResult = "Canvas/OpenPanelMgr/UIZJShiLianFightResultPanel";

// 2024-01-01 was a Monday: day 0 = Monday .. day 6 = Sunday of that week.
DateTime WeekDay(int day, int hour = 12, int minute = 0, int second = 0);
// The ZhenWuDian document with `passLvCnt` full clears.
std::string HallDoc(int passLvCnt);

struct WorldSetup {
  DateTime clock = WeekDay(0);
  int passCnt = 1;
  std::map<std::string, std::string> docs;  // more documents, over the world's own
};

class TrialWorld : public testing_support::DataFixture {
 protected:
  explicit TrialWorld(const WorldSetup& setup = {});
  ~TrialWorld() override;

  void Enter();
  void Frames(int n, float dt = kFrame) { h.Step(dt, n); }
  void Run(float seconds, float dt = kFrame) { h.Run(seconds, dt); }
  static engine::GameObject* Obj(const std::string& path) { return engine::GameObject::Find(path); }
  std::string TextOf(const std::string& path) { return h.Text(path); }
  bool Tap(const std::string& path) {
    const bool reached = h.Tap(path);
    Frames(2);
    return reached;
  }
  // Frames until `path` is there (a panel that loads), then two more so it has started.
  bool WaitFor(const std::string& path, int frames = 60);
  void SetClock(const DateTime& t) { fake().now = t; }

  // Opens the trial panel as the main-screen button does and waits for the boss page.
  UIZJShiLian_InfoPanel* OpenPage();
  UIZJShiLian_InfoPanel* Page() const;
  UIZJShiLianFightPanel* Display() const;
  UIZJShiLianFightResultPanel* Result() const;
  ZJShiLian& trial() { return Module<ZJShiLian>(DataEnum::ZJShiLian); }
  FightMgr* fightMgr() const { return FightMgr::Instance.get(); }
  // The sound effects played so far, in order.
  std::vector<std::string> sounds() const;

  testing_support::Harness h;
  std::vector<std::string> toasts;
};

}  // namespace trial_test
