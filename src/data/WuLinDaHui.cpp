/*
 * Counts the levels passed in a weekly period, resets the count when the period ends and pays the
 * ranking reward. NextDay only raises isNeedCheckClean; the reset itself happens in CheckClean,
 * which compares the clock with the stored cleanTime. A claim is remembered as the midnight of its
 * day, so it lapses by itself when the date changes.
 */
#include "data/WuLinDaHui.h"

#include "config/CanshuHelper.h"
#include "config/HelperMgr.h"
#include "config/RankRewardHelper.h"
#include "core/EventManager.h"
#include "core/GlobalFunc.h"
#include "core/PlatformMgr.h"
#include "data/PlayerData.h"
#include "data/RankRules.h"
#include "data/ZhenWuDian.h"

int WuLinDaHui::RewardWeek() { return RankRules::RewardWeekday(HelperMgr::Get<CanshuHelper>().GetWuLinDaHuiRewardWeek()); }

void WuLinDaHui::AddPassLv() {
  ++_Data.benQiPassLv;
  PlatformMgr::Instance().SetWuLinDaHuiRank(nullptr, false);
  Save();
}

bool WuLinDaHui::CheckIsInRewardWeek() const {
  return RankRules::IsRewardDay(RewardWeek()) &&
         RankRules::NowSeconds() < RankRules::TodayMidnight() + HelperMgr::Get<CanshuHelper>().GetWuLinDaHuiRewardDuration();
}

bool WuLinDaHui::isCanGetReward() const {
  return RankRules::IsRewardDay(RewardWeek()) && _Data.lastGetRewardTime != RankRules::TodayMidnight();
}

bool WuLinDaHui::IsGetRankReward() const { return _Data.lastGetRewardTime == RankRules::TodayMidnight(); }

bool WuLinDaHui::ExecuteGetRankReward() {
  const RankRewardHelper& bands = HelperMgr::Get<RankRewardHelper>();
  const int rank = GetMyRank();
  if (!bands.IsHaveReward(rank)) return false;
  // The claim is stored before the payment, and this also sets the period's points to zero.
  SetRankRewardState();
  RankRules::PayPairs(RankRules::Pairs(bands.GetConfigByRank(rank)));
  return true;
}

void WuLinDaHui::SetRankRewardState() {
  _Data.benQiPassLv = 0;
  _Data.lastGetRewardTime = RankRules::TodayMidnight();
  Save();
}

void WuLinDaHui::CheckClean() {
  // A new record holds -1, which AutoResetPassLv would take for a period already over, clearing
  // the points. The end is therefore set first.
  if (_Data.cleanTime <= 0) ResetCleanTime();
  AutoResetPassLv();
  isNeedCheckClean = false;
}

void WuLinDaHui::ResetCleanTime() {
  _Data.cleanTime = RankRules::ComingRewardMidnight(RewardWeek());
  Save();
}

void WuLinDaHui::AutoResetPassLv() {
  // At cleanTime itself the reset already runs; moving the end forward afterwards keeps it from
  // repeating on the next check.
  if (RankRules::NowSeconds() < _Data.cleanTime) return;
  _Data.benQiPassLv = 0;
  SetNextCleanTime();
  Save();
}

void WuLinDaHui::SetNextCleanTime() {
  _Data.cleanTime = RankRules::NextPeriodEnd(RewardWeek());
  Save();
}

void WuLinDaHui::NextDay() {
  // Every day change sets the dot again or clears it, so a look taken yesterday does not hide
  // today's.
  _Data.isCanRedLook = CheckIsInRewardWeek();
  isNeedCheckClean = true;
  if (GlobalFunc::IsEnterGame()) EventManager::Instance().EventTrigger(CV_EventType::WuLinDaHuiNextDay);
  Save();
}

bool WuLinDaHui::CheckRed(const std::string&) {
  return PlayerData::GetDataForId<ZhenWuDian>(DataEnum::ZhenWuDian).GetPassLvCnt() > 0 && CheckIsInRewardWeek() &&
         _Data.isCanRedLook;
}

bool WuLinDaHui::RunRed(const std::string&) {
  // Looking at the dot uses it up until a later NextDay sets it; FlushRed is raised only when the
  // state changed.
  if (_Data.isCanRedLook) {
    _Data.isCanRedLook = false;
    Save();
    EventManager::Instance().EventTrigger(CV_EventType::FlushRed);
  }
  return false;
}

void WuLinDaHui::ShowPz(int itemId, int64_t count) const { RankRules::ShowPz(itemId, count); }
