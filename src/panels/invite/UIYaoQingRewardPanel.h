#pragma once
// The invitation panel: the current stage with its rewards, the invitees counted towards it,
// and the main button that invites through sharing or pays the stage once it is complete.
// The list of invitees comes from the platform; a refresh button asks for it again.
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class UIItem;

class UIYaoQingRewardPanel : public engine::Component {
 public:
  static constexpr const char* kDetailPanel = "UIItemDetailPanel";
  static constexpr const char* kBadge = "Common/YaoqingAddin";
  static constexpr float kBadgeX = 186.0f;
  static constexpr float kBadgeY = -54.0f;

  engine::Ref<engine::Text> txtNextStage;
  engine::Ref<engine::Text> txtStage;
  engine::Ref<UIItem> item1;
  engine::Ref<UIItem> item2;
  engine::Ref<engine::Text> txtReleaseYaoQingState;
  engine::Ref<engine::Text> txtProcess;
  engine::Ref<engine::Image> imgProcess;
  engine::Ref<engine::Text> txtBtn;
  engine::Ref<engine::GameObject> loading;

  void Start() override;
  void OnDestroy() override;
  void RefreshInviteInfo();
  void Refresh();
  void OnRefreshClick();
  void OnInviteOrGetClick();
  void ClickNextStageAward();
  void OnYaoQingGot(const std::string&, const std::string&, const std::string&);
  // The close control of the template: the panel goes at once.
  void Close();

 private:
  // Every stage paid: nothing is left to show, and the table has no row for the stage after
  // the last, so the panel closes before it reads one.
  bool CloseWhenAllFinished();
  bool listening_ = false;
};
