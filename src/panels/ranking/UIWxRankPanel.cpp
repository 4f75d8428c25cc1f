/*
 * Runs the two ranking tabs and turns one world-ranking answer into a list. StartLoadWorldRank
 * requests the data, OnWorldRankLoaded keeps the answer in player100Rank, ResetRank clears the old
 * rows and starts rows_, and Update ticks that so CreateRow adds the rows over time.
 * isLoadDataFinish records that an answer came; it decides whether Start fills the own row with
 * local values and whether the reward panel may open. Callbacks that can outlive the panel hold a
 * Ref and check it before touching members.
 */
#include "panels/ranking/UIWxRankPanel.h"

#include "config/HelperMgr.h"
#include "core/GlobalFunc.h"
#include "core/PlatformMgr.h"
#include "core/UIOpenPanelMgr.h"
#include "data/Level.h"
#include "data/PlayerData.h"
#include "data/PlayerRank.h"
#include "data/Setup.h"
#include "data/Share.h"
#include "data/ZhenWuDian.h"
#include "engine/assets/Instantiate.h"
#include "engine/reflect/Fields.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollRect.h"
#include "panels/ranking/UIWxRankItem.h"
#include "panels/ranking/UIWxShouquanPanel.h"
#include "ui/CheckRedAddin.h"
#include "ui/DelayCall.h"
#include "ui/TapGroup.h"

REGISTER_COMPONENT(UIWxRankPanel, engine::Component) {
  type.Field("friendRank", &UIWxRankPanel::friendRank);
  type.Field("tapGroup", &UIWxRankPanel::tapGroup);
  type.Field("jubaoTip", &UIWxRankPanel::jubaoTip);
  type.Field("worldRank", &UIWxRankPanel::worldRank);
  type.Field("rankPref", &UIWxRankPanel::rankPref);
  type.Field("loading", &UIWxRankPanel::loading);
  type.Field("me", &UIWxRankPanel::me);
  type.Field("shouquanBtn", &UIWxRankPanel::shouquanBtn);
  type.Method("StartLoadFriendRank", &UIWxRankPanel::StartLoadFriendRank);
  type.Method("StartLoadWorldRank", &UIWxRankPanel::StartLoadWorldRank);
  type.Method("HideFriendRank", &UIWxRankPanel::HideFriendRank);
  type.Method("HideWorldRank", &UIWxRankPanel::HideWorldRank);
  type.Method("OnRankRewardClick", &UIWxRankPanel::OnRankRewardClick);
  type.Method("OnShouQuanClick", &UIWxRankPanel::OnShouQuanClick);
  type.Method("Hanren", &UIWxRankPanel::Hanren);
  type.Method("MakeRedReward", &UIWxRankPanel::MakeRedReward);
  type.Method("DeleteMy", &UIWxRankPanel::DeleteMy);
  type.Method("OnLoadingTooLong", &UIWxRankPanel::OnLoadingTooLong);
}

namespace {
PlayerRank& Ranks() { return PlayerData::GetDataForId<PlayerRank>(DataEnum::PlayerRank); }
SDKBass& Platform() { return *PlatformMgr::Instance()._CurSDKBass; }
}  // namespace

// Null when the scroll view or its content is missing; ResetRank then has no rows to remove and
// CreateRow adds none.
engine::GameObject* UIWxRankPanel::RowParent() const {
  if (!worldRank || !worldRank->content) return nullptr;
  return worldRank->content->gameObject();
}

void UIWxRankPanel::Start() {
  // Has to run before the isLoadDataFinish test: choosing a tab can start the download and even
  // finish it, and the local values would then overwrite the downloaded own row.
  if (tapGroup) tapGroup->InitMenul();
  // A platform that answered within the tab's selection has filled the own row already.
  if (me && !isLoadDataFinish) me->InitWithMe(nullptr);
  // The callback is empty, so the end of this upload does not reload or redraw the list.
  PlatformMgr::Instance().SetWorldRank([] {});
  const bool friends = PlatformMgr::Instance().IsHaveFriendRank();
  if (tapGroup) {
    // The tab object stays active; only its opacity and its input are switched.
    if (auto* fade = tapGroup->gameObject()->GetComponent<engine::CanvasGroup>()) {
      fade->SetAlpha(friends ? 1.0f : 0.0f);
      fade->interactable = friends;
      // Invisible tabs must not catch the taps meant for the list either.
      fade->blocksRaycasts = friends;
    }
  }
  if (engine::Transform* view = transform()->Find("AnimNode/RankView")) {
    engine::Vec3 p = view->localPosition();
    // Without friend tabs the list view moves by 39 units in y, from -27 to 12; x and z keep their
    // values.
    p.y = friends ? -27.0f : 12.0f;
    view->SetLocalPosition(p);
  }
}

void UIWxRankPanel::StartLoadFriendRank() {
  PlayerData::GetDataForId<Setup>(DataEnum::Setup).SetRankSq();
  // The score is pushed before ShowWxRank is called, so the request to draw the friend board
  // follows the player's own submission.
  PlatformMgr::Instance().PushRank(PlayerData::GetDataForId<Level>(DataEnum::Level).GetAllPassLevel());
  PlatformMgr::Instance().ShowWxRank(friendRank);
  if (friendRank) friendRank->gameObject()->SetActive(true);
  // The authorisation button and the tip belong to the world tab; StartLoadWorldRank sets both
  // again.
  if (shouquanBtn.IsLive()) shouquanBtn->SetActive(false);
  if (jubaoTip.IsLive()) jubaoTip->SetActive(false);
}

void UIWxRankPanel::HideFriendRank() {
  if (friendRank) friendRank->gameObject()->SetActive(false);
}

void UIWxRankPanel::StartLoadWorldRank() {
  if (worldRank) worldRank->gameObject()->SetActive(true);
  if (loading.IsLive()) {
    // Shown before the request goes out: an answer can arrive inside LoadWorldRankData, and
    // switching the indicator on afterwards would leave it up over a finished list.
    loading->SetActive(true);
    // Restarts the delay on each load, so the slow-network notice is timed from this request and
    // not from an earlier one.
    if (auto* delay = loading->GetComponent<DelayCall>()) delay->ResetTime();
  }
  engine::Ref<UIWxRankPanel> self(this);
  Ranks().LoadWorldRankData([self] {
    if (self.IsLive()) self->OnWorldRankLoaded();
  });
  // Offered only while the platform reports that name and avatar are not yet authorised.
  if (shouquanBtn.IsLive()) shouquanBtn->SetActive(!Platform().IsShouquanNameAndIcon());
  if (jubaoTip.IsLive()) jubaoTip->SetActive(true);
}

void UIWxRankPanel::HideWorldRank() {
  // Only the view is hidden. rows_ is not stopped, so Update goes on building the remaining rows
  // underneath.
  if (worldRank) worldRank->gameObject()->SetActive(false);
}

void UIWxRankPanel::OnWorldRankLoaded() {
  if (loading.IsLive()) loading->SetActive(false);
  // The panel shares ownership of this answer, so the rows still to come read the same list even
  // if PlayerRank later holds another one.
  player100Rank = Ranks().player100WorldRank;
  ResetRank();
  // Set for an empty or null answer too: it means that the request has ended, not that there are
  // entries.
  isLoadDataFinish = true;
}

void UIWxRankPanel::ResetRank() {
  // An answer without rows changes nothing: the earlier rows and the own row stay as they are.
  if (!player100Rank || player100Rank->list.empty()) return;
  // Only children carrying a UIWxRankItem are destroyed, so other objects under the content
  // survive a reload.
  if (engine::GameObject* parent = RowParent()) {
    for (int i = 0; i < parent->childCount(); ++i)
      if (engine::GameObject* child = parent->GetChild(i); child->GetComponent<UIWxRankItem>())
        engine::GameObject::Destroy(child);
  }
  engine::Ref<UIWxRankPanel> self(this);
  rows_.Start(
      static_cast<int>(player100Rank->list.size()),
      [self](int index) {
        if (self.IsLive()) self->CreateRow(index);
      },
      false);
  // The own row is filled at once, ahead of the ticking list. A player who is not in the answer
  // gets null here and so the local name and score.
  if (me) me->InitWithMe(player100Rank->me ? &*player100Rank->me : nullptr);
}

void UIWxRankPanel::Update() { rows_.Tick(); }

void UIWxRankPanel::CreateRow(int index) {
  engine::GameObject* parent = RowParent();
  // The answer the rows were started on: a later answer restarts them.
  if (!rankPref || !parent || !player100Rank || index >= static_cast<int>(player100Rank->list.size())) return;
  if (engine::GameObject* row = engine::Instantiate(*rankPref, parent)) {
    // Filled before it is activated, so a row does not appear with the template's texts.
    if (auto* item = row->GetComponent<UIWxRankItem>()) item->Init(player100Rank->list[static_cast<size_t>(index)]);
    row->SetActive(true);
  }
}

void UIWxRankPanel::OnRankRewardClick() {
  // Two gates in this order: at least one passed level, then a finished download. The second
  // matters because the reward panel reads the ranking in its Start and does not fill the top
  // three again later.
  if (PlayerData::GetDataForId<ZhenWuDian>(DataEnum::ZhenWuDian).GetPassLvCnt() <= 0) {
    GlobalFunc::MorePiaoZi(HelperMgr::GetLang1("first_pass_lv_unlock_rank_reward_tip"));
  } else if (isLoadDataFinish) {
    // Over the ranking, without a second backdrop: closing the reward shows the list again.
    if (UIOpenPanelMgr* panels = UIOpenPanelMgr::Instance()) panels->NoBlurOpenPanelCall("UIWxRankRewardPanel", nullptr);
  } else {
    GlobalFunc::MorePiaoZi(HelperMgr::GetLang1("wx_rank_reward_not_enter_tip"));
  }
}

void UIWxRankPanel::MakeRedReward() {
  // The dot sits on one of AnimNode's children (the reward button).
  engine::Transform* node = transform()->Find("AnimNode");
  if (!node) return;
  // Takes the first child whose RedPoint carries a CheckRedAddin and stops there; children without
  // one are passed over.
  for (int i = 0; i < node->childCount(); ++i)
    if (engine::Transform* dot = node->GetChild(i)->Find("RedPoint"))
      if (auto* red = dot->gameObject()->GetComponent<CheckRedAddin>()) {
        red->MakeRed();
        return;
      }
}

void UIWxRankPanel::OnLoadingTooLong() {
  // An answer that came in time has already hidden the indicator, so the delayed action then stays
  // silent.
  if (loading.IsLive() && loading->activeSelf()) GlobalFunc::MorePiaoZi(HelperMgr::GetLang1("web_buzy"));
}

void UIWxRankPanel::OnShouQuanClick() {
  UIOpenPanelMgr* panels = UIOpenPanelMgr::Instance();
  if (!panels) return;
  // The authorisation replaces this panel; on success it opens the ranking again.
  panels->OpenPanel(UIWxShouquanPanel::kName, [](engine::GameObject* panel) {
    if (auto* sq = panel ? panel->GetComponent<UIWxShouquanPanel>() : nullptr) sq->Init(kName);
  });
}

void UIWxRankPanel::Hanren() { PlayerData::GetDataForId<Share>(DataEnum::Share).GotoShare([] {}, true); }

void UIWxRankPanel::DeleteMy() { engine::GameObject::Destroy(gameObject()); }
