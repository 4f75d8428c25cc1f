/*
 * Shows the top 100 of one boss's damage ranking with the player's own row below. Init puts up
 * placeholders and leads, on the boss's own day by way of an upload, to ShowRank; its answer
 * arrives in OnRankLoaded, which keeps the ranking and lets ResetRank build the rows a step at a
 * time from Update. The reward panel opens only after that answer, since it reads the ranking the
 * trial module then holds.
 */
#include "panels/trial/UIZJShiLianRankPanel.h"

#include "config/HelperMgr.h"
#include "config/ShiLianBossHelper.h"
#include "core/GlobalFunc.h"
#include "core/PlatformMgr.h"
#include "core/UIOpenPanelMgr.h"
#include "data/PlayerData.h"
#include "data/ZJShiLian.h"
#include "data/ZhenWuDian.h"
#include "engine/assets/Instantiate.h"
#include "engine/reflect/Fields.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "panels/common/GameClock.h"
#include "panels/ranking/UIWxShouquanPanel.h"
#include "panels/trial/UIZJShiLianRankItem.h"
#include "panels/trial/UIZJShiLianRankRewardPanel.h"
#include "ui/TapGroup.h"

REGISTER_COMPONENT(UIZJShiLianRankPanel, engine::Component) {
  type.Field("txtTitle", &UIZJShiLianRankPanel::txtTitle);
  type.Field("txtTip", &UIZJShiLianRankPanel::txtTip);
  type.Field("tapGroup", &UIZJShiLianRankPanel::tapGroup);
  type.Field("ShiLianRank", &UIZJShiLianRankPanel::ShiLianRank);
  type.Field("rankPref", &UIZJShiLianRankPanel::rankPref);
  type.Field("loading", &UIZJShiLianRankPanel::loading);
  type.Field("me", &UIZJShiLianRankPanel::me);
  type.Field("shouquanBtn", &UIZJShiLianRankPanel::shouquanBtn);
  type.Field("rewardEnter", &UIZJShiLianRankPanel::rewardEnter);
  type.Method("OnRankRewardEnterClick", &UIZJShiLianRankPanel::OnRankRewardEnterClick);
  type.Method("OnShouQuanClick", &UIZJShiLianRankPanel::OnShouQuanClick);
  type.Method("CheckIsOpenRewardEnter", &UIZJShiLianRankPanel::CheckIsOpenRewardEnter);
  type.Method("DeleteMy", &UIZJShiLianRankPanel::DeleteMy);
}

namespace {
ZJShiLian& Trial() { return PlayerData::GetDataForId<ZJShiLian>(DataEnum::ZJShiLian); }
const ShiLianBossHelper& Bosses() { return HelperMgr::Get<ShiLianBossHelper>(); }
}  // namespace

// Null when the list or its content is not wired; the callers then neither clear nor build rows.
engine::GameObject* UIZJShiLianRankPanel::RowParent() const {
  if (!ShiLianRank || !ShiLianRank->content) return nullptr;
  return ShiLianRank->content->gameObject();
}

void UIZJShiLianRankPanel::Init(int32_t id) {
  bossId = id;
  // Shows the player's name and the placeholder rank while the ranking is on its way.
  if (me) me->InitWithMe(bossId, nullptr);
  if (txtTitle) {
    std::string title = HelperMgr::GetLang1("boss_hurt_rank_desc");
    GlobalFunc::FillBuilder(title, 0, Bosses().GetName(bossId));
    txtTitle->SetText(title);
  }
  if (txtTip) txtTip->SetText(HelperMgr::GetLang1("hurt_rank_time_update"));
  // On other days the upload is skipped and the board is read directly. A boss opening on weekday
  // 2 uploads only when the game clock says 2.
  const bool bossDay = Bosses().GetOpenWeek(bossId) == game_clock::Weekday(game_clock::NowSeconds());
  if (bossDay) {
    engine::Ref<UIZJShiLianRankPanel> self(this);
    // Today's best damage goes up first, so the board read after it holds it.
    PlatformMgr::Instance().SetZJShiLianRank(bossId, [self] {
      if (self.IsLive()) self->ShowRank();
    });
  } else {
    ShowRank();
  }
  // The authorisation button is offered only while the name and picture are not yet authorised.
  if (shouquanBtn.IsLive()) shouquanBtn->SetActive(!PlatformMgr::Instance()._CurSDKBass->IsShouquanNameAndIcon());
}

void UIZJShiLianRankPanel::ShowRank() {
  if (loading.IsLive()) loading->SetActive(true);
  engine::Ref<UIZJShiLianRankPanel> self(this);
  Trial().LoadRankData(
      bossId,
      [self] {
        if (self.IsLive()) self->OnRankLoaded();
      },
      1, 100);
}

void UIZJShiLianRankPanel::OnRankLoaded() {
  if (loading.IsLive()) loading->SetActive(false);
  // Sharing the pointer keeps this list alive while its rows are built over many frames, even if
  // the module replaces its own ranking meanwhile.
  player100Rank = Trial().player100ShiLianRank;
  ResetRank();
  // Set even if the ranking is missing or empty, so an empty board still lets the player see the
  // rewards.
  isLoadDataFinish = true;
}

void UIZJShiLianRankPanel::ClearRank() {
  // Building stops first; otherwise a pending step could add a row to the list just cleared.
  rows_.Clear();
  engine::GameObject* parent = RowParent();
  if (!parent) return;
  // Only children carrying the row component go, so other objects under the content stay. The
  // index simply counts up, which relies on Destroy leaving the child list unchanged during the
  // loop.
  for (int i = 0; i < parent->childCount(); ++i)
    if (engine::GameObject* child = parent->GetChild(i); child->GetComponent<UIZJShiLianRankItem>())
      engine::GameObject::Destroy(child);
}

void UIZJShiLianRankPanel::ResetRank() {
  // Without rows nothing is touched: rows already built stay, and the own row keeps what it shows,
  // after Init the "999+" placeholder.
  if (!player100Rank || player100Rank->list.empty()) return;
  ClearRank();
  engine::Ref<UIZJShiLianRankPanel> self(this);
  // Only the count is handed over, and each step fetches its record by index. At 0.01 s a step,
  // 100 rows are spread over about a second instead of one long frame.
  rows_.Start(
      static_cast<int>(player100Rank->list.size()),
      [self](int index) {
        if (self.IsLive()) self->CreateRankItem(index);
      },
      false);
  // A board without the player's row empties the own row: the placeholder would pass for a rank.
  if (me) me->Init(player100Rank->me ? &*player100Rank->me : nullptr);
}

// The ticker advances only here, so rows stop appearing while this component is not updated.
void UIZJShiLianRankPanel::Update() { rows_.Tick(); }

void UIZJShiLianRankPanel::CreateRankItem(int index) {
  engine::GameObject* parent = RowParent();
  // The index is checked again because the ranking can be replaced by a shorter one after the
  // count was given.
  if (!rankPref || !parent || !player100Rank || index >= static_cast<int>(player100Rank->list.size())) return;
  if (engine::GameObject* row = engine::Instantiate(*rankPref, parent)) {
    if (auto* item = row->GetComponent<UIZJShiLianRankItem>()) item->Init(player100Rank->list[static_cast<size_t>(index)]);
    // Switched on after filling, so a template kept inactive never shows its sample content.
    row->SetActive(true);
  }
}

void UIZJShiLianRankPanel::OnRankRewardEnterClick() {
  // Opened earlier, the reward panel would find no ranking of this boss and show the player as
  // unranked, so the tap only gives a tip.
  if (!isLoadDataFinish) {
    GlobalFunc::MorePiaoZi(HelperMgr::GetLang1("wx_rank_reward_not_enter_tip"));
    return;
  }
  UIOpenPanelMgr* panels = UIOpenPanelMgr::Instance();
  if (!panels) return;
  // Copied so that the callback does not depend on this panel still being there.
  const int32_t boss = bossId;
  // Over the ranking without a backdrop of its own: a blurred open would replace this panel.
  panels->NoBlurOpenPanelCall(UIZJShiLianRankRewardPanel::kName, [boss](engine::GameObject* panel) {
    if (auto* reward = panel ? panel->GetComponent<UIZJShiLianRankRewardPanel>() : nullptr) reward->Init(boss);
  });
}

void UIZJShiLianRankPanel::OnShouQuanClick() {
  UIOpenPanelMgr* panels = UIOpenPanelMgr::Instance();
  if (!panels) return;
  // Over the ranking, which stays open: nothing to open again afterwards.
  panels->NoBlurOpenPanelCall(UIWxShouquanPanel::kName, [](engine::GameObject* panel) {
    if (auto* sq = panel ? panel->GetComponent<UIWxShouquanPanel>() : nullptr) sq->Init("");
  });
}

void UIZJShiLianRankPanel::CheckIsOpenRewardEnter() {
  if (!rewardEnter.IsLive()) return;
  // A pass count of 0 locks the entrance: it turns grey and shows its lock tip. From 1 on it is
  // white and the tip is hidden.
  const bool locked = PlayerData::GetDataForId<ZhenWuDian>(DataEnum::ZhenWuDian).GetPassLvCnt() <= 0;
  if (auto* img = rewardEnter->GetComponent<engine::Image>())
    img->SetColor(locked ? engine::Color{0.5f, 0.5f, 0.5f, 1.0f} : engine::Color::White());
  if (engine::Transform* tip = rewardEnter->transform()->Find("lockTip")) tip->gameObject()->SetActive(locked);
}

void UIZJShiLianRankPanel::DeleteMy() { engine::GameObject::Destroy(gameObject()); }
