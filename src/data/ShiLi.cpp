/*
 * Keeps a weekly power value and a province ranking, and turns both over once the reward weekday
 * has begun. AddMyShiLiValue and RecordCurRankInfo fill the running period; CheckClean archives it
 * and sets the next end. The reward and red dot methods ask the same weekday through RewardWeek,
 * so all of them change state on the same day.
 */
#include "data/ShiLi.h"

#include "config/CanshuHelper.h"
#include "config/DiQuHelper.h"
#include "config/DiQuRankRewardHelper.h"
#include "config/HelperMgr.h"
#include "core/EventManager.h"
#include "core/GlobalFunc.h"
#include "core/PlatformMgr.h"
#include "core/PoolMgr.h"
#include "data/PlayerData.h"
#include "data/RankRules.h"
#include "data/ZhenWuDian.h"

int ShiLi::RewardWeek() { return RankRules::RewardWeekday(HelperMgr::Get<CanshuHelper>().GetShiLiRewardWeek()); }

void ShiLi::SetMyDiQuId(int32_t id) {
  _Data.myDiquID = id;
  Save();
}

void ShiLi::CheckShiLiValue() {
  // Only a negative value asks for computing; 0 is a real value, left by a period change. With 12
  // clears at 10 points each the start is 120.
  if (_Data.shiliValue < 0)
    _Data.shiliValue = PlayerData::GetDataForId<ZhenWuDian>(DataEnum::ZhenWuDian).GetPassLvCnt() *
                       HelperMgr::Get<CanshuHelper>().GetShiLiValue();
  Save();
}

void ShiLi::AddMyShiLiValue() {
  _Data.shiliValue += HelperMgr::Get<CanshuHelper>().GetShiLiValue();
  // On the reward day the shown value stands at the period's end value.
  if (!CheckIsInRewardWeek()) _Data.shiliValue_show = _Data.shiliValue;
  PlatformMgr::Instance().SetShiLiRank(nullptr);
  Save();
}

void ShiLi::CheckSyncRealShiLi() {
  if (CheckIsInRewardWeek()) return;
  if (_Data.shiliValue_show == _Data.shiliValue) return;
  _Data.shiliValue_show = _Data.shiliValue;
  Save();
}

void ShiLi::RecordCurRankInfo(const std::vector<ShiLiRankItemData>& rankData) {
  PoolMgr<DiQuRankItemData>& pool = PoolMgr<DiQuRankItemData>::Instance();
  // The old entries go back first, so that the loop below can take them out again.
  for (auto& entry : _Data.curRank) pool.Push(std::move(entry));
  _Data.curRank.clear();
  const DiQuHelper& regions = HelperMgr::Get<DiQuHelper>();
  for (const auto& row : rankData) {
    auto entry = pool.Get();
    entry->diquId = regions.GetIdByProvince(row.province);
    entry->score = row.score;
    _Data.curRank.push_back(std::move(entry));
  }
  Save();
}

void ShiLi::CheckClean() {
  // An unset end must be filled before the next call: with -1 the comparison there would hold at
  // once and archive a period that is still running.
  if (_Data.cleanTime <= 0) ResetCleanTime();
  TryMoveCurRankToLastRank();
  isNeedCheckClean = false;
}

void ShiLi::ResetCleanTime() {
  _Data.cleanTime = RankRules::ComingRewardMidnight(RewardWeek());
  Save();
}

void ShiLi::TryMoveCurRankToLastRank() {
  if (!(RankRules::NowSeconds() > _Data.cleanTime + 2)) return;
  MoveCurRankToLastRank();
  // The end moves strictly past today. Today's own midnight would pass the test again on the next
  // check and replace the archive with the new, still empty ranking.
  SetNextCleanTime();
  _Data.shiliValue_last = _Data.shiliValue;
  _Data.shiliValue = 0;
  Save();
}

void ShiLi::MoveCurRankToLastRank() {
  _Data.lastRank = std::move(_Data.curRank);
  _Data.curRank.clear();
}

void ShiLi::SetNextCleanTime() {
  _Data.cleanTime = RankRules::NextPeriodEnd(RewardWeek());
  Save();
}

bool ShiLi::CheckIsInRewardWeek() const { return RankRules::IsRewardDay(RewardWeek()); }

bool ShiLi::isCanGetReward() const {
  return CheckIsInRewardWeek() && _Data.lastGetRewardTime != RankRules::TodayMidnight();
}

bool ShiLi::IsGetRankReward() const { return _Data.lastGetRewardTime == RankRules::TodayMidnight(); }

void ShiLi::SetRankRewardState() {
  // The stamp is a date, so it needs no reset: from the next midnight on it no longer equals
  // today's.
  _Data.lastGetRewardTime = RankRules::TodayMidnight();
  Save();
}

bool ShiLi::ExecuteGetRankReward(int32_t myZoneRank) {
  const DiQuRankRewardHelper& bands = HelperMgr::Get<DiQuRankRewardHelper>();
  if (!bands.IsHaveReward(myZoneRank)) return false;
  // The claim is stamped before paying and before the event, whose listeners then find
  // IsGetRankReward true.
  SetRankRewardState();
  RankRules::PayPairs(RankRules::Pairs(bands.GetConfigByRank(myZoneRank)));
  EventManager::Instance().EventTrigger(CV_EventType::ShiLiGetReward);
  return true;
}

void ShiLi::NextDay() {
  // Armed again on each reward day and switched off on the others; RunRed clears it once looked
  // at.
  _Data.isCanRedLookBack = CheckIsInRewardWeek();
  isNeedCheckClean = true;
  if (GlobalFunc::IsEnterGame()) EventManager::Instance().EventTrigger(CV_EventType::ShiLiNextDay);
  Save();
}

bool ShiLi::CheckRed(const std::string&) { return CheckIsInRewardWeek() && _Data.isCanRedLookBack; }

bool ShiLi::RunRed(const std::string&) {
  if (_Data.isCanRedLookBack) {
    _Data.isCanRedLookBack = false;
    Save();
    EventManager::Instance().EventTrigger(CV_EventType::FlushRed);
  }
  return false;
}

void ShiLi::ShowPz(int itemId, int64_t count) const { RankRules::ShowPz(itemId, count); }
