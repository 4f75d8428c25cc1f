#pragma once
// The duel panels on the duel fixture (tests/fixtures/panels/duel): its main scene with the
// fight view and the duel entry, the shipped panel templates, the data fixture's modules with the
// duel feature open and the automatic attack at qi level 2 (5 attacks a second).
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "battle/DuiJueUnitAddin.h"
#include "battle/FightMgr.h"
#include "data/DuiJue.h"
#include "data/PlayerData.h"
#include "engine/platform/Random.h"
#include "engine/scene/GameObject.h"
#include "panels/duel/UIDuiJueFightPanel.h"
#include "panels/duel/UIDuiJueFightResultPanel.h"
#include "support/Harness.h"
#include "support/data/DataFixture.h"

namespace duel_test {

constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kPanels = "Canvas/OpenPanelMgr";
constexpr const char* kFightPanel = "Canvas/OpenPanelMgr/UIDuiJueFightPanel";
constexpr const char* kResultPanel = "Canvas/OpenPanelMgr/UIDuiJueFightResultPanel";
constexpr const char* kDuelPanel = "Canvas/OpenPanelMgr/UIDuiJuePanel";

// The unit that makes Range(lo, hi + 1) answer k, and the one that makes Range(a, b) answer x.
inline float Pick(int k, int lo, int hi) { return (static_cast<float>(k - lo) + 0.5f) / static_cast<float>(hi - lo + 1); }
inline float Real(float x, float a, float b) { return (x - a) / (b - a); }

class DuelWorld : public testing_support::DataFixture {
 protected:
  // `docs`: module documents stored before the registry is built (over the world's own).
  explicit DuelWorld(const std::map<std::string, std::string>& docs = {});
  ~DuelWorld() override;

  void Enter();
  void Frames(int n, float dt = kFrame) { h.Step(dt, n); }
  // Frames of `dt` until `seconds` have passed.
  void Run(float seconds, float dt = kFrame) { h.Run(seconds, dt); }
  // The next answers of the shared generator (then the seeded generator again).
  static void Script(std::deque<float> units) { engine::Random::SetScript(std::move(units)); }

  static engine::GameObject* Obj(const std::string& path) { return engine::GameObject::Find(path); }
  static bool Active(const std::string& path) { return Obj(path) != nullptr; }
  std::string TextOf(const std::string& path) { return h.Text(path); }
  bool Tap(const std::string& path) {
    const bool reached = h.Tap(path);
    Frames(2);
    return reached;
  }

  // Opens the fight panel as the entry page does and runs the frame that starts it.
  UIDuiJueFightPanel* OpenFight();
  UIDuiJueFightPanel* Fight() const;
  UIDuiJueFightResultPanel* Result() const;
  // Frames until both fighters are ready and the match view has gone (at most `seconds`).
  bool RunUntilStarted(float seconds = 5);
  DuiJue& duel() { return Module<DuiJue>(DataEnum::DuiJue); }
  FightMgr* fightMgr() const { return FightMgr::Instance.get(); }
  int64_t HeroPower() const;
  // The hero's Power from here on (the other attributes as the modules make them).
  void SetPower(int64_t power);
  // Ready reports of the fighters after the first `pass` are held back (a fighter that loads
  // late, or never); ReleaseHeld delivers them.
  void HoldReadyAfter(int pass);
  void ReleaseHeld();
  int readyReports = 0;
  int heldReports = 0;

  testing_support::Harness h;
  std::vector<std::string> toasts;
  std::vector<std::string> sounds() const;
};

}  // namespace duel_test
