#pragma once
// Calls of the data modules into the layers above them (tutorial guide, mission bar, fight
// controller, privilege panel, fuzzy search). Each layer installs its hooks when it registers;
// until then the defaults answer as if that part of the game were absent: they do nothing.
#include <functional>
#include <string>
#include <vector>

class SearchTextEntry;

struct DataHooks {
  // GuidMgr.Instance().Clear(): the tutorial guide back to step 0.
  static inline std::function<void()> GuidMgrClear = [] {};
  // UIMissionMgr.Instance: whether the mission bar is up; ClearMission() and
  // CheckCurMissionCondition() of its current mission.
  static inline std::function<bool()> IsMissionBarPresent = [] { return false; };
  static inline std::function<void()> ClearMission = [] {};
  static inline std::function<bool()> CheckCurMissionCondition = [] { return false; };
  // FightMgr.
  static inline std::function<void(int equipId)> SwitchWeapon = [](int) {};
  static inline std::function<void()> StopFinger = [] {};
  static inline std::function<void()> ShowAlwayPlayerInfo = [] {};
  static inline std::function<void()> RefreshAtkSpeed = [] {};
  // UITeQuanUpgradePanel.Init(oldLv) once the privilege level-up panel has opened.
  static inline std::function<void(int oldLv)> TeQuanUpgradePanelInit = [](int) {};
  // SearchTool.SearchExtraIndex: the extra indexes of the entries scoring above filterScore.
  static inline std::function<std::vector<int>(const std::string&, const std::vector<SearchTextEntry>&, float, float,
                                               float)>
      SearchExtraIndex = [](const std::string&, const std::vector<SearchTextEntry>&, float, float, float) {
        return std::vector<int>{};
      };

  // Every hook back to its default.
  static void Reset();
};
