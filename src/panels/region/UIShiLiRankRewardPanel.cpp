/*
 * Supplies the weekly reward panel with the regional data: the band table, the reward week and the
 * claim state of the ShiLi module. Init stores the place and then calls Build. A reward takes both
 * a band for that place and a shown value above 0. InitRankData and ShowState test the two
 * conditions separately, so that a player who lacks one of them is told which.
 */
#include "panels/region/UIShiLiRankRewardPanel.h"

#include "config/CanshuHelper.h"
#include "config/DiQuRankRewardHelper.h"
#include "config/HelperMgr.h"
#include "core/GlobalFunc.h"
#include "data/PlayerData.h"
#include "data/RankRules.h"
#include "data/ShiLi.h"
#include "engine/reflect/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "panels/common/RankText.h"
#include "ui/UIItem.h"

REGISTER_COMPONENT(UIShiLiRankRewardItem, engine::Component) {
  type.Field("imgRank", &UIShiLiRankRewardItem::imgRank);
  type.Field("txtRank", &UIShiLiRankRewardItem::txtRank);
  type.Field("items", &UIShiLiRankRewardItem::items);
}

REGISTER_COMPONENT(UIShiLiRankRewardPanel, WeeklyRankRewardPanel) {
  type.Field("InRankNoRewardFlag", &UIShiLiRankRewardPanel::InRankNoRewardFlag);
  type.Method("OnGetClick", &UIShiLiRankRewardPanel::OnGetClick);
  type.Method("DeleteMy", &UIShiLiRankRewardPanel::DeleteMy);
}

namespace {
ShiLi& Region() { return PlayerData::GetDataForId<ShiLi>(DataEnum::ShiLi); }
const DiQuRankRewardHelper& Bands() { return HelperMgr::Get<DiQuRankRewardHelper>(); }
int64_t ShownValue() { return Region().GetShowShiLiValue(); }
}  // namespace

void UIShiLiRankRewardItem::Init(int configIndex) {
  const DiQuRankRewardConfig row = Bands().GetRewardByIndex(configIndex);
  const bool single = row.rank_down == row.rank_up;
  // A band of a single place shows a badge, a wider one a text with rank_down first: with
  // rank_down 4 and rank_up 10 it reads "4-10".
  if (single && imgRank) GlobalFunc::LoadSpriteToImage(rank_text::BadgeSprite(row.rank_up), imgRank, nullptr, false);
  if (!single && txtRank) txtRank->SetText(std::to_string(row.rank_down) + "-" + std::to_string(row.rank_up));
  if (imgRank) imgRank->gameObject()->SetActive(single);
  if (txtRank) txtRank->gameObject()->SetActive(!single);
  WeeklyRankRewardPanel::FillCells(RankRules::Pairs(row), items);
}

void UIShiLiRankRewardPanel::Init(int rank) {
  // The place must be set before Build, since HasReward, InitRankData and ExecuteClaim all work
  // from it.
  myZoneRank = rank;
  Build();
}

bool UIShiLiRankRewardPanel::HasReward() const { return Bands().IsHaveReward(myZoneRank); }

void UIShiLiRankRewardPanel::InitRankData() {
  ShowRank(imgRank, txtRank, myZoneRank);
  const bool has = HasReward();
  // A place with a band but a value of 0 earns nothing and gets the text "shi_li_tip1"; a place
  // without a band gets "no_reward".
  const bool earns = has && ShownValue() > 0;
  Show(NoRewardFlag, !earns);
  if (earns) {
    FillCells(RankRules::Pairs(Bands().GetConfigByRank(myZoneRank)), items);
    return;
  }
  if (NoRewardFlag.IsLive())
    if (auto* text = NoRewardFlag->GetComponentInChildren<engine::Text>(true))
      text->SetText(HelperMgr::GetLang3(has ? "shi_li_tip1" : "no_reward"));
}

int UIShiLiRankRewardPanel::RewardWeekParameter() const { return HelperMgr::Get<CanshuHelper>().GetShiLiRewardWeek(); }
int UIShiLiRankRewardPanel::BandCount() const { return Bands().GetLen(); }

void UIShiLiRankRewardPanel::InitBandRow(engine::GameObject* row, int index) {
  if (auto* item = row->GetComponent<UIShiLiRankRewardItem>()) item->Init(index);
}

bool UIShiLiRankRewardPanel::IsClaimed() const { return Region().IsGetRankReward(); }
bool UIShiLiRankRewardPanel::CanClaimToday() const { return Region().isCanGetReward(); }
bool UIShiLiRankRewardPanel::ExecuteClaim() { return Region().ExecuteGetRankReward(myZoneRank); }

void UIShiLiRankRewardPanel::ShowState(bool claimed) {
  const bool has = HasReward();
  const bool valued = ShownValue() > 0;
  // In reward time exactly one element shows. Claimed gives AlreadyGetFlag; unclaimed gives the
  // button with a band and a value, the tip without a band, and InRankNoRewardFlag with a band but
  // a value of 0.
  Show(btnGet, isInRewardTime && !claimed && has && valued);
  Show(AlreadyGetFlag, isInRewardTime && claimed);
  if (isInRewardTime) {
    if (!claimed && !has) SetTip("wx_rank_reward_noreward_tip_desc");
    else Show(Tip, false);
    Show(InRankNoRewardFlag, !claimed && has && !valued);
  } else {
    // Outside reward time only the general tip remains; the button and the claimed flag were
    // already hidden above.
    SetTip("wx_rank_reward_tip_desc");
    Show(InRankNoRewardFlag, false);
  }
}
