#include "data/Setup.h"

#include "core/EventManager.h"
#include "core/PlatformMgr.h"

std::string Setup::InitData() {
  // A fresh game sounds, plays music and vibrates; the record's own defaults are all off.
  _Data.sound = true;
  _Data.music = true;
  _Data.zhenping = true;
  _Data.xingneng = 0;
  _Data.is_rank_sq = false;
  _Data.isAwardTG = false;
  _Data.ispe = false;
  _Data.isKeep = 2;
  return data_record::Write(_Data);
}

bool Setup::IsShowTgBox() const { return PlatformMgr::Instance()._CurSDKBass->IsCanShowTGBox(); }

void Setup::SetSound(bool isTrue) {
  _Data.sound = isTrue;
  Save();
}

void Setup::SetMuisc(bool isTrue) {
  _Data.music = isTrue;
  Save();
  EventManager::Instance().EventTrigger(CV_EventType::FlushSetupMusic);
}

void Setup::SetRankSq() {
  _Data.is_rank_sq = true;
  Save();
}
