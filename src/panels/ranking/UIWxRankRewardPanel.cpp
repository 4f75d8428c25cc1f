/*
 * Draws the reward screen from the ranking PlayerRank already holds; it starts no download, so
 * without a loaded ranking the player counts as unplaced. Start fills the top seats and the
 * player's own reward, starts the band table, and then works out the claim state. Update drives
 * two independent things: rewardRows_, which adds the band rows, and a one-second countdown.
 * RefreshRewardState is the one place that computes the claim window; it runs again when the
 * countdown ends and after a successful claim.
 */
#include "panels/ranking/UIWxRankRewardPanel.h"

#include "config/CanshuHelper.h"
#include "config/HelperMgr.h"
#include "config/RankRewardHelper.h"
#include "core/GlobalFunc.h"
#include "core/PlatformMgr.h"
#include "data/PlayerData.h"
#include "data/PlayerRank.h"
#include "data/RankRules.h"
#include "engine/assets/Instantiate.h"
#include "engine/reflect/Fields.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "panels/common/GameClock.h"
#include "panels/common/RankRewardWindow.h"
#include "panels/common/RankText.h"
#include "panels/ranking/UIWxRankItem.h"
#include "ui/UIItem.h"

REGISTER_COMPONENT(UIWxRankRewardItem, engine::Component) {
  type.Field("imgRank", &UIWxRankRewardItem::imgRank);
  type.Field("txtRank", &UIWxRankRewardItem::txtRank);
  type.Field("items", &UIWxRankRewardItem::items);
}

REGISTER_COMPONENT(UIWxRankRewardPanel, engine::Component) {
  type.Field("frontRankItems", &UIWxRankRewardPanel::frontRankItems);
  type.Field("rewardRoot", &UIWxRankRewardPanel::rewardRoot);
  type.Field("rewardPref", &UIWxRankRewardPanel::rewardPref);
  type.Field("Tip", &UIWxRankRewardPanel::Tip);
  type.Field("NoRewardFlag", &UIWxRankRewardPanel::NoRewardFlag);
  type.Field("AlreadyGetFlag", &UIWxRankRewardPanel::AlreadyGetFlag);
  type.Field("btnGet", &UIWxRankRewardPanel::btnGet);
  type.Field("imgRank", &UIWxRankRewardPanel::imgRank);
  type.Field("txtRank", &UIWxRankRewardPanel::txtRank);
  type.Field("items", &UIWxRankRewardPanel::items);
  type.Field("txtTimeState", &UIWxRankRewardPanel::txtTimeState);
  type.Field("loadCD", &UIWxRankRewardPanel::loadCD);
  type.Method("OnGetClick", &UIWxRankRewardPanel::OnGetClick);
  type.Method("DeleteMy", &UIWxRankRewardPanel::DeleteMy);
}

namespace {
PlayerRank& Ranks() { return PlayerData::GetDataForId<PlayerRank>(DataEnum::PlayerRank); }
const RankRewardHelper& Bands() { return HelperMgr::Get<RankRewardHelper>(); }

void Show(const engine::Ref<engine::GameObject>& obj, bool on) {
  if (obj.IsLive()) obj->SetActive(on);
}

// The five reward pairs of a band into the cells at the same positions; empty pairs leave
// their cells as the template has them.
template <typename Row>
void FillCells(const Row& row, const std::vector<engine::Ref<UIItem>>& cells) {
  const auto pairs = RankRules::Pairs(row);
  for (size_t i = 0; i < pairs.size() && i < cells.size(); ++i) {
    const auto& [id, count] = pairs[i];
    // Skipped pairs are not closed up: with ids 5, 0 and 7, cells 0 and 2 are filled and cell 1 is
    // left alone.
    if (id <= 0 || !cells[i].IsLive()) continue;
    cells[i]->Init(id, count);
    cells[i]->gameObject()->SetActive(true);
  }
}

}  // namespace

void UIWxRankRewardItem::Init(int configIndex) {
  const RankRewardConfig row = Bands().GetRewardByIndex(configIndex);
  // A band of one rank shows a badge, a wider one a text: rank_down 1 and rank_up 1 give the badge
  // of rank 1, while 4 and 10 give "4-10". Exactly one of the two widgets is left visible.
  const bool single = row.rank_down == row.rank_up;
  if (single && imgRank) GlobalFunc::LoadSpriteToImage(rank_text::BadgeSprite(row.rank_up), imgRank, nullptr, false);
  if (!single && txtRank) txtRank->SetText(std::to_string(row.rank_down) + "-" + std::to_string(row.rank_up));
  if (imgRank) imgRank->gameObject()->SetActive(single);
  if (txtRank) txtRank->gameObject()->SetActive(!single);
  FillCells(row, items);
}

void UIWxRankRewardPanel::Start() {
  InitRankData();
  InitRewardList();
  RefreshRewardState();
}

void UIWxRankRewardPanel::InitRankData() {
  const std::shared_ptr<RankData>& ranking = Ranks().player100WorldRank;
  if (ranking) {
    for (size_t i = 0; i < frontRankItems.size(); ++i) {
      if (!frontRankItems[i].IsLive()) continue;
      // Seats beyond the end of the list get null and show as empty: with two entries, the third
      // seat is a placeholder. With no ranking at all the seats are not touched.
      frontRankItems[i]->Init(i < ranking->list.size() ? &ranking->list[i] : nullptr);
      frontRankItems[i]->gameObject()->SetActive(true);
    }
  }
  // No own entry means no rank to look up: the label reads "9999+", the no-reward flag appears and
  // the item cells stay as the template has them.
  if (!ranking || !ranking->me) {
    if (txtRank) {
      txtRank->gameObject()->SetActive(true);
      txtRank->SetText("9999+");
    }
    // The badge is collapsed to zero size here and its object's active state is left alone.
    if (imgRank) imgRank->rectTransform()->sizeDelta = engine::Vec2{0, 0};
    Show(NoRewardFlag, true);
    return;
  }
  const int rank = Ranks().GetMyRank();
  // A rank below 1 is no place: it reads "9999+" and earns nothing (the bands start at 1).
  rank_text::Show(imgRank, txtRank, rank, RankTextStyle::Uncapped);
  // The band is looked up only after IsHaveReward confirms one for this rank, so GetConfigByRank
  // is not asked about a rank outside the table.
  const bool has = Bands().IsHaveReward(rank);
  Show(NoRewardFlag, !has);
  if (has) FillCells(Bands().GetConfigByRank(rank), items);
}

void UIWxRankRewardPanel::InitRewardList() {
  loadIndex = 0;
  loadLen = Bands().GetLen();
  // Built anew here because loadCD is a reflected field that can differ from its default; the
  // member's own initialiser names only the clock.
  rewardRows_ = RowTicker(RowTicker::Clock::Scaled, loadCD);
  engine::Ref<UIWxRankRewardPanel> self(this);
  rewardRows_.Start(
      loadLen,
      [self](int index) {
        if (!self.IsLive()) return;
        // Counts the bands handled, and moves on before the checks below, so it reaches loadLen
        // even when no row can be created.
        self->loadIndex = index + 1;
        if (!self->rewardPref || !self->rewardRoot.IsLive()) return;
        if (engine::GameObject* row = engine::Instantiate(*self->rewardPref, self->rewardRoot.get())) {
          // The ticker's index is also the band's position in the config table, so rows appear in
          // table order.
          if (auto* item = row->GetComponent<UIWxRankRewardItem>()) item->Init(index);
          row->SetActive(true);
        }
      },
      false);
}

void UIWxRankRewardPanel::RefreshRewardState() {
  const CanshuHelper& params = HelperMgr::Get<CanshuHelper>();
  const RewardWindow w = reward_window::World(game_clock::NowSeconds(), params.GetRankRewardWeekTime(),
                                              params.GetRankRewardClockTime(), params.GetRankRewardCanGetTime());
  isInRewardTime = w.inWindow;
  releaseTime = w.releaseTime;
  // Starts a fresh second for Update. The timer is 0 until this first runs, which keeps the
  // countdown still before Start.
  oneTimer = 1;
  FormatReleaseTime();
  const bool claimed = Ranks().IsGetRankReward();
  const std::shared_ptr<RankData>& ranking = Ranks().player100WorldRank;
  // The same test as in InitRankData, so the claim button and the displayed reward agree on
  // whether the player has earned one.
  const bool has = ranking && ranking->me && Bands().IsHaveReward(Ranks().GetMyRank());
  reward_window::ShowClaimState(btnGet, AlreadyGetFlag, Tip, isInRewardTime, claimed, has, "wx_rank_reward_tip_desc");
}

void UIWxRankRewardPanel::FormatReleaseTime() {
  if (!txtTimeState) return;
  txtTimeState->SetText(reward_window::TimeStateText(isInRewardTime, releaseTime));
}

void UIWxRankRewardPanel::Update() {
  const float dt = engine::Time::deltaTime();
  rewardRows_.Tick();
  if (oneTimer > 0) {
    oneTimer -= dt;
    if (oneTimer <= 0) {
      // Between refreshes the seconds are counted down locally, without reading the clock. When
      // releaseTime goes from 1 to 0, RefreshRewardState reads the clock again and switches to the
      // next state; it also rearms oneTimer, which is why only the other branch sets it here.
      --releaseTime;
      FormatReleaseTime();
      if (releaseTime <= 0) RefreshRewardState();
      else oneTimer = 1;
    }
  }
}

void UIWxRankRewardPanel::OnGetClick() {
  // Redrawn only after a successful claim; a refused one leaves the button and flags as they were.
  if (Ranks().ExecuteGetRankReward()) RefreshRewardState();
}

void UIWxRankRewardPanel::DeleteMy() { engine::GameObject::Destroy(gameObject()); }
