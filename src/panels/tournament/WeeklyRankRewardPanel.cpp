/*
 * Runs a weekly reward panel whose rules come from a subclass. Build draws the player's rank,
 * starts the list of bands and works out the reward window; Update then adds the band rows over
 * time and counts the window down. A claim takes two steps: OnGetClick requests the server's time,
 * and OnClaimTime asks the subclass whether claiming is allowed before it runs the claim.
 * RefreshRewardState recomputes the window and the claim state together, and is called again when
 * the countdown ends or a claim is settled.
 */
#include "panels/tournament/WeeklyRankRewardPanel.h"

#include "config/HelperMgr.h"
#include "core/GlobalFunc.h"
#include "engine/assets/Instantiate.h"
#include "engine/reflect/Fields.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "panels/common/GameClock.h"
#include "panels/common/RankRewardWindow.h"
#include "panels/common/RankText.h"
#include "ui/UIItem.h"

REGISTER_COMPONENT(WeeklyRankRewardPanel, engine::Component) {
  type.Field("rewardRoot", &WeeklyRankRewardPanel::rewardRoot);
  type.Field("rewardPref", &WeeklyRankRewardPanel::rewardPref);
  type.Field("Tip", &WeeklyRankRewardPanel::Tip);
  type.Field("NoRewardFlag", &WeeklyRankRewardPanel::NoRewardFlag);
  type.Field("AlreadyGetFlag", &WeeklyRankRewardPanel::AlreadyGetFlag);
  type.Field("btnGet", &WeeklyRankRewardPanel::btnGet);
  type.Field("imgRank", &WeeklyRankRewardPanel::imgRank);
  type.Field("txtRank", &WeeklyRankRewardPanel::txtRank);
  type.Field("items", &WeeklyRankRewardPanel::items);
  type.Field("txtTimeState", &WeeklyRankRewardPanel::txtTimeState);
  type.Field("loading", &WeeklyRankRewardPanel::loading);
  type.Field("loadCD", &WeeklyRankRewardPanel::loadCD);
  type.Method("OnGetClick", &WeeklyRankRewardPanel::OnGetClick);
  type.Method("DeleteMy", &WeeklyRankRewardPanel::DeleteMy);
}

void WeeklyRankRewardPanel::Show(const engine::Ref<engine::GameObject>& obj, bool on) {
  if (obj.IsLive()) obj->SetActive(on);
}

void WeeklyRankRewardPanel::FillCells(const Pairs& pairs, const std::vector<engine::Ref<UIItem>>& cells) {
  // Pairs and cells share an index, and pairs beyond the last cell are dropped. A pair with an id
  // of 0 or below leaves its cell untouched, and the next pair still goes to the next cell, not
  // into the gap.
  for (size_t i = 0; i < pairs.size() && i < cells.size(); ++i) {
    const auto& [id, count] = pairs[i];
    if (id <= 0 || !cells[i].IsLive()) continue;
    cells[i]->Init(id, count);
    cells[i]->gameObject()->SetActive(true);
  }
}

void WeeklyRankRewardPanel::ShowRank(engine::Image* img, engine::Text* txt, int64_t rank) {
  rank_text::Show(img, txt, rank, RankTextStyle::Capped);
}

void WeeklyRankRewardPanel::Build() {
  InitRankData();
  InitRewardList();
  RefreshRewardState();
}

void WeeklyRankRewardPanel::InitRewardList() {
  loadIndex = 0;
  loadLen = BandCount();
  loadTimer = loadCD;
  // The ticker is replaced here so that it runs at loadCD, a registered field that the page
  // template can set.
  rewardRows_ = RowTicker(RowTicker::Clock::Scaled, loadCD);
  engine::Ref<WeeklyRankRewardPanel> self(this);
  rewardRows_.Start(
      loadLen,
      [self](int index) {
        if (!self.IsLive()) return;
        // Progress is recorded before the template and root are checked, so it advances even if no
        // row can be built. With 5 bands, index 1 sets loadIndex to 2 and restarts the timer;
        // index 4 sets it to 5 and the timer to 0.
        self->loadIndex = index + 1;
        self->loadTimer = self->loadIndex < self->loadLen ? self->loadCD : 0;
        if (!self->rewardPref || !self->rewardRoot.IsLive()) return;
        if (engine::GameObject* row = engine::Instantiate(*self->rewardPref, self->rewardRoot.get())) {
          self->InitBandRow(row, index);
          row->SetActive(true);
        }
      },
      false);
}

void WeeklyRankRewardPanel::RefreshRewardState() {
  const RewardWindow w = reward_window::WholeDay(game_clock::NowSeconds(), RewardWeekParameter());
  // The window fields are set before ShowState, because the subclass reads isInRewardTime there.
  isInRewardTime = w.inWindow;
  releaseTime = w.releaseTime;
  oneTimer = 1;
  FormatReleaseTime();
  ShowState(IsClaimed());
}

void WeeklyRankRewardPanel::SetTip(const char* key) {
  if (!Tip.IsLive()) return;
  if (auto* text = Tip->GetComponentInChildren<engine::Text>(true)) text->SetText(HelperMgr::GetLang1(key));
  Tip->SetActive(true);
}

void WeeklyRankRewardPanel::FormatReleaseTime() {
  if (!txtTimeState) return;
  txtTimeState->SetText(reward_window::TimeStateText(isInRewardTime, releaseTime));
}

void WeeklyRankRewardPanel::Update() {
  rewardRows_.Tick();
  if (oneTimer > 0) {
    oneTimer -= engine::Time::deltaTime();
    if (oneTimer <= 0) {
      // One second comes off each time oneTimer runs out. When releaseTime goes from 1 to 0 the
      // window is recomputed, and RefreshRewardState sets both releaseTime and oneTimer itself, so
      // only the other branch restarts the timer.
      --releaseTime;
      FormatReleaseTime();
      if (releaseTime <= 0) RefreshRewardState();
      else oneTimer = 1;
    }
  }
}

void WeeklyRankRewardPanel::OnGetClick() {
  // One claim at a time: a second tap while the server's clock is awaited asks nothing more.
  if (guard_.Pending()) return;
  Show(loading, true);
  isCheckWebTime = false;
  engine::Ref<WeeklyRankRewardPanel> self(this);
  guard_.Request(
      [self] {
        if (self.IsLive()) self->OnClaimTime();
      },
      gameObject(), ServerTimeGuard::Ask::NoNextDay);
}

void WeeklyRankRewardPanel::OnClaimTime() {
  isCheckWebTime = true;
  Show(loading, false);
  // Permission is asked again after the server's answer, since the button may have been drawn some
  // time earlier. If ExecuteClaim returns false, the display is left as it is.
  if (CanClaimToday()) {
    if (ExecuteClaim()) RefreshRewardState();
    return;
  }
  GlobalFunc::MorePiaoZi(HelperMgr::GetLang1("zuobi_time_get_reward_tip"));
  // A refusal also recomputes the window, so the panel follows the clock as it stands after the
  // request.
  RefreshRewardState();
}

void WeeklyRankRewardPanel::DeleteMy() { engine::GameObject::Destroy(gameObject()); }
