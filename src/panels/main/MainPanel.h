#pragma once
// The main screen: the level's title and description, the kill target of its monster with
// the bounty, the power label (a full-clear counter once the run has been cleared), the main
// tab group, the objects hidden during fights, the welcome after a rebirth and the periodic
// clean-up of the tournament and regional rankings.
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"

namespace engine {
class Text;
}
class LevelHelper;
class TapGroup;
class UIRankBtn;
class WuLinDaHuiBtn;

class MainPanel : public engine::Component {
 public:
  static constexpr const char* kPath = "Canvas/RootPanel/MainPanel";

  engine::Text* zhanliShow = nullptr;
  engine::Text* addawardBoxShow = nullptr;
  // Shown only on tab index 2, the fight view in the middle of the tab bar (selected at start).
  // The lists hold containers only: never an object whose own active state a gate or an
  // entry sets, and never the mission bar.
  std::vector<engine::Ref<engine::GameObject>> hideObjInOtherPanel;
  std::vector<engine::Ref<engine::GameObject>> hideObjInBossFight;
  TapGroup* tapGroup = nullptr;
  engine::Text* txtLevelTitle = nullptr;
  engine::Text* txtLevelDesc = nullptr;
  engine::Text* txtLevelKillTarge = nullptr;
  engine::Ref<engine::GameObject> AwardBox;
  engine::Ref<UIRankBtn> rankBtn;
  engine::Ref<WuLinDaHuiBtn> wuLinBtn;

  LevelHelper* lvHelper = nullptr;
  int curLevel = 0;
  float curKillTargeScale = 1;
  float delayCheckRankTimer = 0.5f;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void RefreshLevelUI();
  void ResetTargetShow(bool isAnima);
  void CheckBossHideObj(bool isShow);
  void CheckHideObj();
  void CheckRankCleanTime(const std::string&, const std::string&, const std::string&);
  // The template binds this to FlushCatchEnemyAward (an EventCall), so the bounty visibly
  // flies up when the level pays it.
  void GetCatchEnemyAward();

 private:
  void OnBossFightStart(const std::string&, const std::string&, const std::string&);
  void OnExitBossFight(const std::string&, const std::string&, const std::string&);
  void OnCatchEnemy(const std::string&, const std::string&, const std::string&);
  void OnFlushLevel(const std::string&, const std::string&, const std::string&);
  void OnSwtichMainTap(const std::string&, const std::string&, const std::string&);
  void Listeners(bool add);

  bool listening_ = false;
};
