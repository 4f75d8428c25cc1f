#pragma once
// Calls of the data modules into the layers above them (tutorial guide, mission bar, fight
// controller, privilege panel). Each layer installs its answers from its
// registration function; until then the defaults answer as if that part of the game were
// absent: they do nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Hook.h"

namespace engine {
class GameObject;
}

struct DataHooks {
  // GuidMgr.Instance().Clear(): the tutorial guide back to step 0.
  static inline engine::Hook<void()> GuidMgrClear{[] {}};
  // UIMissionMgr.Instance: whether the mission bar is up; ClearMission() and
  // CheckCurMissionCondition() of its current mission.
  static inline engine::Hook<bool()> IsMissionBarPresent{[] { return false; }};
  static inline engine::Hook<void()> ClearMission{[] {}};
  static inline engine::Hook<bool()> CheckCurMissionCondition{[] { return false; }};
  // FightMgr.
  static inline engine::Hook<void(int equipId)> SwitchWeapon{[](int) {}};
  static inline engine::Hook<void()> StopFinger{[] {}};
  static inline engine::Hook<void()> ShowAlwayPlayerInfo{[] {}};
  static inline engine::Hook<void()> RefreshAtkSpeed{[] {}};
  // UITeQuanUpgradePanel.Init(oldLv) on the privilege level-up panel once it has opened.
  static inline engine::Hook<void(engine::GameObject* panel, int oldLv)> TeQuanUpgradePanelInit{
      [](engine::GameObject*, int) {}};

  // Automation set the game clock (`player clock`): the platform layer's server clock follows,
  // in seconds since 1970 (nothing to follow without the channel layer).
  static inline engine::Hook<void(int64_t unixSeconds)> ServerClockSet{[](int64_t) {}};

  // Every hook back to its default.
  static void Reset() {
    ServerClockSet.Reset();
    GuidMgrClear.Reset();
    IsMissionBarPresent.Reset();
    ClearMission.Reset();
    CheckCurMissionCondition.Reset();
    SwitchWeapon.Reset();
    StopFinger.Reset();
    ShowAlwayPlayerInfo.Reset();
    RefreshAtkSpeed.Reset();
    TeQuanUpgradePanelInit.Reset();
  }
};
