/*
 * Puts the hooks listed here back to defaults that do nothing, answer false or return an empty
 * list, dropping whatever was installed.
 */
#include "data/DataHooks.h"

void DataHooks::Reset() {
  GuidMgrClear = [] {};
  IsMissionBarPresent = [] { return false; };
  ClearMission = [] {};
  CheckCurMissionCondition = [] { return false; };
  SwitchWeapon = [](int) {};
  StopFinger = [] {};
  ShowAlwayPlayerInfo = [] {};
  RefreshAtkSpeed = [] {};
  TeQuanUpgradePanelInit = [](int) {};
  SearchExtraIndex = [](const std::string&, const std::vector<SearchTextEntry>&, float, float, float) {
    return std::vector<int>{};
  };
}
