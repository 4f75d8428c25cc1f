#include "data/LoginTime.h"

#include <exception>

#include "core/EventManager.h"
#include "core/PlatformMgr.h"
#include "core/TimeTool.h"
#include "data/PlayerData.h"
#include "engine/platform/Log.h"

namespace {
std::string NowText() { return TimeTool::TimeToStr(PlatformMgr::NowTime()); }
}  // namespace

std::string LoginTime::InitData() {
  // A new document holds the current time in all three stamps; the record's own are empty.
  const std::string now = NowText();
  _Data.preloginTime = now;
  _Data.lastOnlineTime = now;
  _Data.curTime = now;
  return data_record::Write(_Data);
}

void LoginTime::CtorLastCheck() {
  // A second start-up in the same process (after a rebirth) keeps the first capture.
  if (_isSavelastOnlineTime) return;
  _Data.lastOnlineTime = _Data.curTime;
  _isSavelastOnlineTime = true;
  _Data.curTime = NowText();
  WriteNow();
}

void LoginTime::RefreshLastOnlineTime() {
  if (!_isSavelastOnlineTime) return;
  _Data.curTime = NowText();
  WriteNow();
}

void LoginTime::WriteNow() { PlatformMgr::Instance()._CurSDKBass->SaveData(Key(), data_record::Write(_Data), true); }

bool LoginTime::CheckNextDay() {
  // The whole calendar date decides, as both stand (no zone conversion): the same day of the
  // month in a later month or year is another day too.
  const DateTime today = PlatformMgr::NowTime().Date();
  bool sameDate = false;
  // A stamp that cannot be read (an empty or damaged text) counts as another day: the daily
  // reset then runs once, the stamp is written anew, and start-up and the midnight timer go on.
  try {
    sameDate = TimeTool::TimeParse(_Data.preloginTime).Date().Ticks() == today.Ticks();
  } catch (const std::exception& e) {
    engine::Log::Warningf("LoginTime: the last day check \"{}\" cannot be read ({}); counted as a new day",
                          _Data.preloginTime, e.what());
  }
  _Data.preloginTime = NowText();
  Save();
  StartTimeCheck();
  if (sameDate) return false;
  EventManager::Instance().EventTrigger(CV_EventType::FlushNextDay);
  return true;
}

void LoginTime::StartTimeCheck() {
  // The callback finds the registry when it fires: the modules may have been replaced since.
  PlatformMgr::Instance().RunTimeCall(TimeTool::GetNextDayS(), [] {
    if (PlayerData::HasInstance()) PlayerData::Instance().CheckNextDay();
  });
}

DateTime LoginTime::GetLastOnlineTime() const {
  engine::Log::Debug("_Data.lastOnlineTime：" + _Data.lastOnlineTime);
  return TimeTool::TimeParse(_Data.lastOnlineTime);
}
