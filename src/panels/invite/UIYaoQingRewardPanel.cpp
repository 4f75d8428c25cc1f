/*
 * Shows the current invitation stage with its rewards and progress, and lets the player invite
 * friends or collect. RefreshInviteInfo asks the platform for the invitees, stores them in the
 * invitation module and then calls Refresh, which draws from that module. The YaoQingRewardGot
 * event leads to Refresh too. Start, Refresh and the event handler first check whether all is
 * finished and close the panel if so.
 */
#include "panels/invite/UIYaoQingRewardPanel.h"

#include <memory>
#include <vector>

#include "config/HelperMgr.h"
#include "config/YaoQingRewardHelper.h"
#include "core/EventManager.h"
#include "core/GlobalFunc.h"
#include "core/PlatformMgr.h"
#include "core/UIOpenPanelMgr.h"
#include "data/PlayerData.h"
#include "data/YaoQingReward.h"
#include "engine/platform/Log.h"
#include "engine/reflect/Fields.h"
#include "engine/scene/Transform.h"
#include "panels/invite/UIYaoqingAddin.h"
#include "ui/UIItem.h"
#include "ui/UIItemDetailPanel.h"

REGISTER_COMPONENT(UIYaoQingRewardPanel, engine::Component) {
  type.Field("txtNextStage", &UIYaoQingRewardPanel::txtNextStage);
  type.Field("txtStage", &UIYaoQingRewardPanel::txtStage);
  type.Field("item1", &UIYaoQingRewardPanel::item1);
  type.Field("item2", &UIYaoQingRewardPanel::item2);
  type.Field("txtReleaseYaoQingState", &UIYaoQingRewardPanel::txtReleaseYaoQingState);
  type.Field("txtProcess", &UIYaoQingRewardPanel::txtProcess);
  type.Field("imgProcess", &UIYaoQingRewardPanel::imgProcess);
  type.Field("txtBtn", &UIYaoQingRewardPanel::txtBtn);
  type.Field("loading", &UIYaoQingRewardPanel::loading);
  type.Method("RefreshInviteInfo", &UIYaoQingRewardPanel::RefreshInviteInfo);
  type.Method("Refresh", &UIYaoQingRewardPanel::Refresh);
  type.Method("OnRefreshClick", &UIYaoQingRewardPanel::OnRefreshClick);
  type.Method("OnInviteOrGetClick", &UIYaoQingRewardPanel::OnInviteOrGetClick);
  type.Method("ClickNextStageAward", &UIYaoQingRewardPanel::ClickNextStageAward);
  type.Method("Close", &UIYaoQingRewardPanel::Close);
}

namespace {
YaoQingReward& Invitations() { return PlayerData::GetDataForId<YaoQingReward>(DataEnum::YaoQingReward); }
const YaoQingRewardHelper& Stages() { return HelperMgr::Get<YaoQingRewardHelper>(); }

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (text.IsLive()) text->SetText(value);
}

// Puts the number into slot 0 of the localized text; the text is a local copy, so the language
// table stays untouched.
std::string Filled(const std::string& key, int value) {
  std::string text = HelperMgr::GetLang1(key);
  GlobalFunc::FillBuilder(text, 0, std::to_string(value));
  return text;
}

void ShowItem(const engine::Ref<UIItem>& cell, int itemId, int count) {
  if (!cell.IsLive()) return;
  // Hidden first, so a cell left from the previous stage disappears when the new stage has no item
  // there, which an id of 0 or less marks.
  cell->gameObject()->SetActive(false);
  if (itemId <= 0) return;
  cell->Init(itemId, count);
  cell->gameObject()->SetActive(true);
}
}  // namespace

void UIYaoQingRewardPanel::Start() {
  // A finished player gets no request and no listener, so listening_ stays false and OnDestroy has
  // nothing to remove.
  if (CloseWhenAllFinished()) return;
  RefreshInviteInfo();
  EventManager::Instance().AddEventListener(CV_EventType::YaoQingRewardGot, this, &UIYaoQingRewardPanel::OnYaoQingGot);
  listening_ = true;
}

void UIYaoQingRewardPanel::OnDestroy() {
  if (listening_)
    EventManager::Instance().RemoveEventListener(CV_EventType::YaoQingRewardGot, this,
                                                 &UIYaoQingRewardPanel::OnYaoQingGot);
  listening_ = false;
}

// True means Close was called, so callers return without drawing.
bool UIYaoQingRewardPanel::CloseWhenAllFinished() {
  if (!Invitations().CheckAllFinish()) return false;
  Close();
  return true;
}

void UIYaoQingRewardPanel::RefreshInviteInfo() {
  if (loading.IsLive()) loading->SetActive(true);
  // The answer may come after the panel closed, so the callback holds a Ref and checks it before
  // drawing.
  engine::Ref<UIYaoQingRewardPanel> self(this);
  PlatformMgr::Instance().GetInviteInfo([self](std::shared_ptr<std::vector<YaoQingInfo>> list) {
    // The invitees are the player's whether or not the panel is still open.
    if (list) Invitations().SetYaoQingInfos(*list);
    if (!self.IsLive()) return;
    // A null list skips the store above, but the panel still redraws from the invitees already
    // known and the loading sign still ends.
    self->Refresh();
    if (self->loading.IsLive()) self->loading->SetActive(false);
  });
}

void UIYaoQingRewardPanel::OnRefreshClick() { RefreshInviteInfo(); }

void UIYaoQingRewardPanel::Refresh() {
  if (CloseWhenAllFinished()) return;
  YaoQingReward& module = Invitations();
  const int stage = module.GetCurStage();
  SetText(txtStage, Filled("reward_stage", stage));

  const YaoQingRewardConfig row = Stages().GetConfig(stage);
  ShowItem(item1, row.item_id1, row.item_count1);
  ShowItem(item2, row.item_id2, row.item_count2);

  const int progress = module.GetCurProcess();
  const int need = Stages().GetNeedProcess(stage);
  // A stage that needs nobody is complete: full bar, nothing missing, nothing divided.
  const bool lacking = progress < need;
  // Progress 2 of 5 gives a red 2 before /5, 3 in the tip and a bar at 0.4; progress 5 gives a
  // plain 5/5, 0 in the tip and a full bar.
  const std::string shown = std::to_string(progress);
  SetText(txtProcess, (lacking ? "<#f00000>" + shown + "</color>" : shown) + "/" + std::to_string(need));
  SetText(txtReleaseYaoQingState, Filled("invite_reward_tip", lacking ? need - progress : 0));
  if (imgProcess.IsLive())
    imgProcess->SetFillAmount(need > 0 ? static_cast<float>(progress) / static_cast<float>(need) : 1.0f);
  SetText(txtBtn, HelperMgr::GetLang1(lacking ? "invite_friend" : "get_reward_btn"));
  // ClickNextStageAward previews stage 2 whatever the current stage is, so the next-stage text
  // shows only during stage 1.
  if (txtNextStage.IsLive()) txtNextStage->gameObject()->SetActive(stage == 1);
}

void UIYaoQingRewardPanel::OnInviteOrGetClick() {
  YaoQingReward& module = Invitations();
  // The module is asked at the click, so the label drawn earlier doesn't decide. Nothing is
  // redrawn here after collecting; OnYaoQingGot does that when the event arrives.
  if (module.CheckCurStageFinish()) {
    module.ExecuteReward();
    return;
  }
  PlatformMgr::Instance().GotoShare([] { GlobalFunc::MorePiaoZi(HelperMgr::GetLang1("yao_qing_rewarde_share_tip")); });
}

void UIYaoQingRewardPanel::OnYaoQingGot(const std::string&, const std::string&, const std::string&) {
  // The reward just received may have been the last one, and then the panel closes instead of
  // redrawing.
  if (CloseWhenAllFinished()) return;
  Refresh();
}

void UIYaoQingRewardPanel::ClickNextStageAward() {
  UIOpenPanelMgr* mgr = UIOpenPanelMgr::Instance();
  if (!mgr) {
    engine::Log::Errorf("UIYaoQingRewardPanel: no panel manager to open {}", kDetailPanel);
    return;
  }
  // A table of one stage has no next stage to preview.
  if (Stages().GetConfig(2).item_id1 <= 0) return;
  // The card opens over the invitation panel, which stays open behind it: a blurred open
  // would replace the panel the player came from.
  mgr->NoBlurOpenPanelCall(kDetailPanel, [](engine::GameObject* panel) {
    // The stage row is read again on arrival, so the callback captures nothing and doesn't need
    // the invitation panel to be alive.
    const YaoQingRewardConfig next = Stages().GetConfig(2);
    if (auto* detail = panel->GetComponent<UIItemDetailPanel>()) detail->Init(next.item_id1);
    engine::Transform* node = panel->transform()->Find("animaNode");
    // The card already has its item by now, so a missing node costs only the badge.
    if (!node) {
      engine::Log::Errorf("{} has no animaNode for the invitation badge", kDetailPanel);
      return;
    }
    // Copied out because the badge loads through a second callback, which may run after next is
    // gone.
    const int need = next.need_num;
    GlobalFunc::LoadTemplate(kBadge, node->gameObject(), [need](engine::GameObject* badge) {
      if (auto* addin = badge->GetComponent<UIYaoqingAddin>()) addin->SetValueContent(need);
      if (engine::RectTransform* rect = badge->rectTransform()) rect->anchoredPosition = {kBadgeX, kBadgeY};
    });
  });
}

void UIYaoQingRewardPanel::Close() { engine::GameObject::Destroy(gameObject()); }
