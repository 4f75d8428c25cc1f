/*
 * Moves the sign-in calendar and tracks whether the current day's reward is open: award_cnt is 1
 * while open and 0 once taken. CheckDay opens the next day, GetAward closes it, and the reward
 * getters read the table by day and loop. Changes to the stored record are saved at once.
 */
#include "data/Qitiandenglu.h"

#include "config/HelperMgr.h"
#include "config/QitianqiandaoHelper.h"
#include "core/PlatformMgr.h"
#include "core/TimeTool.h"

std::string Qitiandenglu::InitData() {
  // Day 1 with its reward open; the record's own constructor leaves day and reward at 0.
  _Data.day = 1;
  _Data.prelogin = TimeTool::TimeToStr(PlatformMgr::NowTime());
  _Data.award_cnt = 1;
  _Data.loopid = 0;
  // No day claimed yet; ResetNormalRewardState goes back only to a lastDay above 0.
  _Data.lastDay = -1;
  _Data.lastGetRewardDateTime.clear();
  isNewPlayer = true;
  return data_record::Write(_Data);
}

namespace {
constexpr int32_t kDays = 7;
const QitianqiandaoHelper& Table() { return HelperMgr::Get<QitianqiandaoHelper>(); }
}  // namespace

bool Qitiandenglu::CheckRed(const std::string&) { return _Data.award_cnt == 1; }

bool Qitiandenglu::GetAward() {
  if (_Data.award_cnt <= 0) return false;
  _Data.award_cnt = 0;
  Save();
  return true;
}

void Qitiandenglu::CheckDay() {
  _Data.day += 1;
  _Data.award_cnt = 1;
  // Day 6 becomes 7 and stays in the loop; day 7 becomes 8, which moves to the next loop and back
  // to day 1.
  if (_Data.day > kDays) {
    _Data.loopid = Table().GetNextLoopId(_Data.loopid);
    _Data.day = 1;
  }
  Save();
}

std::string Qitiandenglu::GetName(int day) const { return Table().GetName(day, _Data.loopid); }
int Qitiandenglu::GetAwardId1(int day) const { return Table().GetAwardId1(day, _Data.loopid); }
int Qitiandenglu::GetAwardCnt1(int day) const { return Table().GetAwardCnt1(day, _Data.loopid); }
int Qitiandenglu::GetAwardId2(int day) const { return Table().GetAwardId2(day, _Data.loopid); }
int Qitiandenglu::GetAwardCnt2(int day) const { return Table().GetAwardCnt2(day, _Data.loopid); }

void Qitiandenglu::SetLastGetRewardDateTime(const DateTime& dateTime) {
  _Data.lastGetRewardDateTime = TimeTool::TimeToStr(dateTime);
  Save();
}

void Qitiandenglu::SetLastDay() {
  _Data.lastDay = _Data.day;
  Save();
}

void Qitiandenglu::ResetNormalRewardState() {
  _Data.award_cnt = 0;
  // If day 3 was the last claimed and the calendar has stepped to 4, it returns to 3.
  if (_Data.lastDay > 0) _Data.day = _Data.lastDay;
  Save();
}
