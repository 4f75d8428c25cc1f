#pragma once
// The mission bar of the main screen: the current mission of the main-line chain with its
// progress and reward, or the finished state. It owns the one mission object, re-draws when
// that object hears its events, and moves to the next mission when the reward is claimed.
#include <memory>
#include <string>

#include "engine/scene/GameObject.h"
#include "panels/mission/MissionBase.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class UIMissionMgr : public engine::Component {
 public:
  static constexpr const char* kPath = "Canvas/RootPanel/MainPanel/L/Mission";

  engine::Text* txtDesc = nullptr;
  engine::Text* txtFinishDesc = nullptr;
  engine::Ref<engine::GameObject> allFinishFlag;
  engine::Image* awardImg = nullptr;
  engine::Text* awardCntOrName = nullptr;
  std::unique_ptr<MissionBase> curMisstion;
  int missionId = 0;

  // The bar at kPath, cached while it lives; null outside the main scene.
  static UIMissionMgr* Instance();

  void Start() override;
  void OnDestroy() override;

  void Init() { FillMission(); }
  void FillMission();
  void ClearMission();
  void RefreshState();
  void HideMission();
  void AnalyseMissionType(int missionType);
  void SwitchMission();
  int GetCurMissionId() const { return missionId; }
  MissionBase* GetCurMission() const { return curMisstion.get(); }
  bool CheckCurMissionCondition();
  void OnMissionClick();
  void OnGoMissionBtnClick();
  void OnFoundGuidTarget();
  void OnGuidClick();
  void OnStopGuid();

 private:
  void OnLevelRefresh(const std::string&, const std::string&, const std::string&);
  void ShowReward();
  void LoadAwardIcon(const std::string& texPath);

  static inline engine::Ref<UIMissionMgr> instance;
  bool listening_ = false;
  // The mission whose reward the bar shows: every kill re-draws the bar, the icon only loads
  // again when the mission changes.
  int rewardShownFor_ = 0;
};
