#include "data/Qitiandenglu.h"

#include "core/PlatformMgr.h"
#include "core/TimeTool.h"

std::string Qitiandenglu::InitData() {
  // Day 1 with its reward open; the record's own constructor leaves day and reward at 0.
  _Data.day = 1;
  _Data.prelogin = TimeTool::TimeToStr(PlatformMgr::NowTime());
  _Data.award_cnt = 1;
  _Data.loopid = 0;
  _Data.lastDay = -1;
  _Data.lastGetRewardDateTime.clear();
  isNewPlayer = true;
  return data_record::Write(_Data);
}
