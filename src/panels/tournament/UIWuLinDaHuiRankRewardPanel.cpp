/*
 * Supplies the tournament's part of the weekly reward panel. The base class runs the build, the
 * countdown and the claim, and calls the overrides here for the rank, the band rows and the state
 * of the button. Rank and claim state come from the tournament module, where the ranking panel
 * stores the downloaded ranking.
 */
#include "panels/tournament/UIWuLinDaHuiRankRewardPanel.h"

#include "config/CanshuHelper.h"
#include "config/HelperMgr.h"
#include "config/RankRewardHelper.h"
#include "data/PlayerData.h"
#include "data/RankRules.h"
#include "data/WuLinDaHui.h"
#include "engine/reflect/Fields.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "panels/ranking/UIWxRankRewardPanel.h"

REGISTER_COMPONENT(UIWuLinDaHuiRankRewardPanel, WeeklyRankRewardPanel) {
  type.Method("OnGetClick", &UIWuLinDaHuiRankRewardPanel::OnGetClick);
  type.Method("DeleteMy", &UIWuLinDaHuiRankRewardPanel::DeleteMy);
}

namespace {
WuLinDaHui& Tournament() { return PlayerData::GetDataForId<WuLinDaHui>(DataEnum::WuLinDaHui); }
const RankRewardHelper& Bands() { return HelperMgr::Get<RankRewardHelper>(); }
bool HasOwnEntry() {
  // Two things can be absent: the ranking itself and the player's entry within it.
  const auto& ranking = Tournament().GetPlayer100Rank();
  return ranking && ranking->me;
}
}  // namespace

void UIWuLinDaHuiRankRewardPanel::InitRankData() {
  if (!HasOwnEntry()) {
    if (txtRank) {
      txtRank->gameObject()->SetActive(true);
      txtRank->SetText("9999+");
    }
    // The badge is collapsed to zero size here; its object is not switched off.
    if (imgRank) imgRank->rectTransform()->sizeDelta = engine::Vec2{0, 0};
    Show(NoRewardFlag, true);
    return;
  }
  const int rank = Tournament().GetMyRank();
  ShowRank(imgRank, txtRank, rank);
  const bool has = Bands().IsHaveReward(rank);
  Show(NoRewardFlag, !has);
  // FillCells only switches cells on, so without a reward they stay as they were.
  if (has) FillCells(RankRules::Pairs(Bands().GetConfigByRank(rank)), items);
}

int UIWuLinDaHuiRankRewardPanel::RewardWeekParameter() const {
  return HelperMgr::Get<CanshuHelper>().GetWuLinDaHuiRewardWeek();
}

int UIWuLinDaHuiRankRewardPanel::BandCount() const { return Bands().GetLen(); }

void UIWuLinDaHuiRankRewardPanel::InitBandRow(engine::GameObject* row, int index) {
  if (auto* item = row->GetComponent<UIWxRankRewardItem>()) item->Init(index);
}

bool UIWuLinDaHuiRankRewardPanel::IsClaimed() const { return Tournament().IsGetRankReward(); }
bool UIWuLinDaHuiRankRewardPanel::CanClaimToday() const { return Tournament().isCanGetReward(); }
bool UIWuLinDaHuiRankRewardPanel::ExecuteClaim() { return Tournament().ExecuteGetRankReward(); }

// Exactly one of button, claimed flag and tip is asked to show. On the reward day that is the flag
// once claimed, the button if unclaimed with a band, and the no-reward tip if unclaimed without
// one; on other days it is the general tip. isInRewardTime must be up to date, which
// RefreshRewardState sees to before calling.
void UIWuLinDaHuiRankRewardPanel::ShowState(bool claimed) {
  // The module pays the stored rank (9999 without an own entry), so the panel offers what the
  // module would pay.
  const bool has = Bands().IsHaveReward(Tournament().GetMyRank());
  Show(btnGet, isInRewardTime && !claimed && has);
  Show(AlreadyGetFlag, isInRewardTime && claimed);
  if (isInRewardTime) {
    if (claimed || has) Show(Tip, false);
    else SetTip("wx_rank_reward_noreward_tip_desc");
  } else {
    SetTip("wx_rank_reward_tip_desc");
  }
}
