/*
 * Lists what each rank band of a boss's damage board pays and lets the player claim on the day
 * after the boss's own. Init picks the board, fills the front rows and the own reward, starts the
 * band list and sets the claim button. It reads no ranking itself but uses the one the trial
 * module holds, so that must have been loaded for this boss before. A tap on the claim asks for
 * the time, and only the answer, in OnServerTime, pays. Update builds the bands and counts down to
 * the next change of the claim state.
 */
#include "panels/trial/UIZJShiLianRankRewardPanel.h"

#include <algorithm>
#include <array>
#include <utility>

#include "config/HelperMgr.h"
#include "config/HurtRankRewardHelper.h"
#include "config/ShiLianBossHelper.h"
#include "core/GlobalFunc.h"
#include "core/PlatformMgr.h"
#include "core/TimeTool.h"
#include "data/PlayerData.h"
#include "data/ZJShiLian.h"
#include "engine/assets/Instantiate.h"
#include "engine/platform/Log.h"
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

REGISTER_COMPONENT(UIZJShiLianRankRewardItem, engine::Component) {
  type.Field("imgRank", &UIZJShiLianRankRewardItem::imgRank);
  type.Field("txtRank", &UIZJShiLianRankRewardItem::txtRank);
  type.Field("items", &UIZJShiLianRankRewardItem::items);
}

REGISTER_COMPONENT(UIZJShiLianRankRewardPanel, engine::Component) {
  type.Field("frontRankItems", &UIZJShiLianRankRewardPanel::frontRankItems);
  type.Field("txtTitle", &UIZJShiLianRankRewardPanel::txtTitle);
  type.Field("rewardRoot", &UIZJShiLianRankRewardPanel::rewardRoot);
  type.Field("rewardPref", &UIZJShiLianRankRewardPanel::rewardPref);
  type.Field("Tip", &UIZJShiLianRankRewardPanel::Tip);
  type.Field("NoRewardFlag", &UIZJShiLianRankRewardPanel::NoRewardFlag);
  type.Field("AlreadyGetFlag", &UIZJShiLianRankRewardPanel::AlreadyGetFlag);
  type.Field("btnGet", &UIZJShiLianRankRewardPanel::btnGet);
  type.Field("loading", &UIZJShiLianRankRewardPanel::loading);
  type.Field("imgRank", &UIZJShiLianRankRewardPanel::imgRank);
  type.Field("txtRank", &UIZJShiLianRankRewardPanel::txtRank);
  type.Field("items", &UIZJShiLianRankRewardPanel::items);
  type.Field("txtTimeState", &UIZJShiLianRankRewardPanel::txtTimeState);
  type.Field("loadCD", &UIZJShiLianRankRewardPanel::loadCD);
  type.Method("OnGetClick", &UIZJShiLianRankRewardPanel::OnGetClick);
  type.Method("DeleteMy", &UIZJShiLianRankRewardPanel::DeleteMy);
}

namespace {
ZJShiLian& Trial() { return PlayerData::GetDataForId<ZJShiLian>(DataEnum::ZJShiLian); }
const HurtRankRewardHelper& Bands() { return HelperMgr::Get<HurtRankRewardHelper>(); }
const ShiLianBossHelper& Bosses() { return HelperMgr::Get<ShiLianBossHelper>(); }

// A rank no board pays: the placeholder of "no own row".
constexpr int kNoRank = 9999;

void Show(const engine::Ref<engine::GameObject>& obj, bool on) {
  if (obj.IsLive()) obj->SetActive(on);
}

// Gathers the five numbered field pairs into one array, so that FillCells can match them to cells
// by position.
std::array<std::pair<int, int>, 5> Pairs(const HurtRankRewardConfig& r) {
  return {{{r.reward_item_id1, r.reward_item_cnt1},
           {r.reward_item_id2, r.reward_item_cnt2},
           {r.reward_item_id3, r.reward_item_cnt3},
           {r.reward_item_id4, r.reward_item_cnt4},
           {r.reward_item_id5, r.reward_item_cnt5}}};
}

// The pairs with an item into the cells at the same positions; the other cells stay as the
// template has them (hidden).
void FillCells(const HurtRankRewardConfig& row, const std::vector<engine::Ref<UIItem>>& cells) {
  const auto pairs = Pairs(row);
  for (size_t i = 0; i < pairs.size() && i < cells.size(); ++i) {
    const auto& [id, count] = pairs[i];
    // An id of 0 or less is an unused slot. It leaves a gap and does not shift the rest: with ids
    // 7, 0 and 9, the first and third cells are filled.
    if (id <= 0 || !cells[i].IsLive()) continue;
    cells[i]->Init(id, count);
    cells[i]->gameObject()->SetActive(true);
  }
}

// Tested before the band lookups that follow, so that these are asked only about a board that has
// entries.
bool HasBands(EZJShiLianBangType board) {
  return board != EZJShiLianBangType::None && Bands().bangDic.count(board) > 0;
}

bool PaysRank(int rank, EZJShiLianBangType board) { return HasBands(board) && Bands().IsHaveReward(rank, board); }
}  // namespace

// The argument is a position in the reward table, not a rank. A band whose ends are equal shows
// the badge of that rank; one from 4 to 10 shows the text "4-10".
void UIZJShiLianRankRewardItem::Init(int configIndex) {
  const HurtRankRewardConfig row = Bands().GetRewardByIndex(configIndex);
  const bool single = row.rank_down == row.rank_up;
  if (single && imgRank) GlobalFunc::LoadSpriteToImage(rank_text::BadgeSprite(row.rank_up), imgRank, nullptr, false);
  if (!single && txtRank) txtRank->SetText(std::to_string(row.rank_down) + "-" + std::to_string(row.rank_up));
  // Both are switched each time, so that badge and text never show together, whatever the template
  // had on.
  if (imgRank) imgRank->gameObject()->SetActive(single);
  if (txtRank) txtRank->gameObject()->SetActive(!single);
  FillCells(row, items);
}

std::shared_ptr<RankData> UIZJShiLianRankRewardPanel::OwnRanking() const {
  const ZJShiLian& trial = Trial();
  // The module keeps the last ranking read, whatever boss it was read for: another boss's
  // ranking says nothing about this one.
  if (!trial.player100ShiLianRank || trial.player100ShiLianRankBossId != bossId) return nullptr;
  return trial.player100ShiLianRank;
}

int UIZJShiLianRankRewardPanel::GetMyRank() const {
  const std::shared_ptr<RankData> ranking = OwnRanking();
  // The module's own rank belongs to the ranking it holds, so it is asked only when that ranking
  // is this boss's and has the player's entry. Otherwise 9999 stands in.
  return ranking && ranking->me ? Trial().GetMyRank() : kNoRank;
}

void UIZJShiLianRankRewardPanel::Init(int32_t id) {
  bossId = id;
  // Boss and board must be set before the three steps below: the first picks the ranking by boss,
  // and all of them look up rewards by board.
  bangType = Bosses().GetBangType(bossId);
  if (txtTitle) {
    std::string title = HelperMgr::GetLang1("boss_hurt_rank_reward_desc");
    GlobalFunc::FillBuilder(title, 0, Bosses().GetName(bossId));
    txtTitle->SetText(title);
  }
  InitRankData();
  InitRewardList();
  RefreshRewardState();
}

void UIZJShiLianRankRewardPanel::InitRankData() {
  const std::shared_ptr<RankData> ranking = OwnRanking();
  // Front cells beyond the ranking's length get null instead of a record: with three cells and two
  // entries, n is 2 and the third cell receives null. Without a ranking of this boss n is 0.
  const size_t n = ranking ? std::min(frontRankItems.size(), ranking->list.size()) : 0;
  for (size_t i = 0; i < frontRankItems.size(); ++i) {
    if (!frontRankItems[i].IsLive()) continue;
    frontRankItems[i]->Init(i < n ? &ranking->list[i] : nullptr);
    frontRankItems[i]->gameObject()->SetActive(true);
  }
  if (!ranking || !ranking->me) {
    if (txtRank) {
      txtRank->gameObject()->SetActive(true);
      txtRank->SetText("9999+");
    }
    // The badge is shrunk to nothing here and not switched off, leaving only the text visible.
    if (imgRank) imgRank->rectTransform()->sizeDelta = engine::Vec2{0, 0};
    Show(NoRewardFlag, true);
    return;
  }
  const int rank = GetMyRank();
  rank_text::Show(imgRank, txtRank, rank, RankTextStyle::Row);
  // Whether the rank pays is settled first; the band is looked up only for a rank that has one.
  // Otherwise the cells keep the template's state and the no-reward sign shows.
  const bool has = PaysRank(rank, bangType);
  Show(NoRewardFlag, !has);
  if (has) FillCells(Bands().GetConfigByRank(bangType, rank), items);
}

void UIZJShiLianRankRewardPanel::InitRewardList() {
  if (!HasBands(bangType)) {
    // A boss on no board lists no bands.
    loadStartIndex = 0;
    loadEndIndex = -1;
    // Also stops a band list still being built by an earlier Init. The range 0 to -1 stands for no
    // bands.
    bands_.Clear();
    return;
  }
  loadStartIndex = Bands().GetStartIndex(bangType);
  loadEndIndex = Bands().GetEndIndex(bangType);
  loadTimer = loadCD;
  // The ticker is made anew because loadCD can be set through the registered fields after the
  // member was constructed.
  bands_ = RowTicker(RowTicker::Clock::Scaled, loadCD);
  engine::Ref<UIZJShiLianRankRewardPanel> self(this);
  // Captured by value because CreateRewardItem moves loadStartIndex on while the list is built;
  // adding the offset to the field would skip bands.
  const int first = loadStartIndex;
  bands_.Start(
      loadEndIndex - loadStartIndex + 1,
      [self, first](int offset) {
        if (self.IsLive()) self->CreateRewardItem(first + offset);
      },
      false);
}

void UIZJShiLianRankRewardPanel::CreateRewardItem(int configIndex) {
  // Moves on even if the row cannot be made, so the field names the next band to build.
  loadStartIndex = configIndex + 1;
  if (!rewardPref || !rewardRoot.IsLive()) return;
  if (engine::GameObject* row = engine::Instantiate(*rewardPref, rewardRoot.get())) {
    if (auto* item = row->GetComponent<UIZJShiLianRankRewardItem>()) item->Init(configIndex);
    row->SetActive(true);
  }
}

void UIZJShiLianRankRewardPanel::RefreshRewardState() {
  // The reward day follows the boss's day and wraps round the week: 2 gives 3, and 6 gives 0.
  const int rewardDay = (Bosses().GetOpenWeek(bossId) + 1) % 7;
  const RewardWindow w = reward_window::WholeDay(game_clock::NowSeconds(), rewardDay);
  isInRewardTime = w.inWindow;
  releaseTime = w.releaseTime;
  // Starts a full second for the countdown in Update; until the first refresh the timer is 0 and
  // Update leaves the text alone.
  oneTimer = 1;
  FormatReleaseTime();
  const bool claimed = Trial().IsGetRankReward();
  // Needs a ranking of this boss as well as a paying rank; the button, the claimed sign and the
  // tip are then set together from window, claim and reward.
  const bool has = OwnRanking() && PaysRank(GetMyRank(), bangType);
  reward_window::ShowClaimState(btnGet, AlreadyGetFlag, Tip, isInRewardTime, claimed, has, "zj_shilian_no_reward_time_tip");
}

void UIZJShiLianRankRewardPanel::FormatReleaseTime() {
  if (!txtTimeState) return;
  txtTimeState->SetText(reward_window::TimeStateText(isInRewardTime, releaseTime));
}

void UIZJShiLianRankRewardPanel::Update() {
  bands_.Tick();
  // No state has been worked out yet, so there is nothing to count down.
  if (oneTimer <= 0) return;
  oneTimer -= engine::Time::deltaTime();
  if (oneTimer > 0) return;
  // One second has passed on scaled time. When the count reaches 0 the window has opened or
  // closed, so the whole state is worked out anew, which also restarts the timer; otherwise only
  // the text changes.
  --releaseTime;
  FormatReleaseTime();
  if (releaseTime <= 0) RefreshRewardState();
  else oneTimer = 1;
}

void UIZJShiLianRankRewardPanel::OnGetClick() {
  // Stays up until OnServerTime hides it.
  Show(loading, true);
  isCheckWebTime = false;
  // Every tap asks anew; the first answer pays, a later one finds the claim just made.
  timeGuard_.Request([this] { OnServerTime(); }, gameObject());
}

void UIZJShiLianRankRewardPanel::OnServerTime() {
  isCheckWebTime = true;
  Show(loading, false);
  const DateTime now = PlatformMgr::NowTime();
  const int rewardDay = (Bosses().GetOpenWeek(bossId) + 1) % 7;
  // The weekday is tested again at the moment of payment, since isInRewardTime may date from
  // before the clock moved on. On any other day nothing is paid, and the refresh brings the button
  // in line.
  if (game_clock::Weekday(game_clock::ToSeconds(now)) != rewardDay) {
    GlobalFunc::MorePiaoZi(HelperMgr::GetLang1("zuobi_time_get_reward_tip"));
    RefreshRewardState();
    return;
  }
  ZJShiLian& trial = Trial();
  const std::string last = trial.GetLastGetRewardDateTime(bossId);
  // No stored time means this boss's reward was never claimed, so there is no interval to check.
  bool allowed = last.empty();
  if (!allowed) {
    try {
      const int64_t lastSeconds = game_clock::ToSeconds(TimeTool::TimeParse(last));
      const int64_t nowSeconds = game_clock::ToSeconds(now);
      // The division drops part hours, so a full day must have passed: 86399 s gives 23 and is
      // refused, 86400 s gives 24 and is allowed. A last claim that is not earlier than now is
      // refused as well.
      allowed = lastSeconds < nowSeconds && (nowSeconds - lastSeconds) / 3600 > 23;
    } catch (const std::exception& e) {
      // A damaged stored time must not block this boss's claim for good: it counts as never.
      engine::Log::Warning("UIZJShiLianRankRewardPanel: the last claim time \"" + last + "\" of boss " +
                           std::to_string(bossId) + " does not read (" + e.what() + "); counted as never claimed");
      allowed = true;
    }
  }
  if (allowed) {
    // The claim time is stored only after a successful payout, so a failed one can be tried again
    // without waiting a day.
    if (trial.ExecuteGetRankReward(bossId)) {
      RefreshRewardState();
      trial.SetLastGetRewardTime(bossId, now);
    }
    return;
  }
  GlobalFunc::MorePiaoZi(HelperMgr::GetLang1("zuobi_time_get_reward_tip"));
  // Comes before the refresh, which reads the module's claim state again to set the button.
  trial.ResetNormalRewardState();
  RefreshRewardState();
}

void UIZJShiLianRankRewardPanel::DeleteMy() { engine::GameObject::Destroy(gameObject()); }
