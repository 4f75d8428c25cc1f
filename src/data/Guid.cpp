/*
 * Moves the tutorial step and saves each change; a new player's document is set to step 1 by the
 * post-load check.
 */
#include "data/Guid.h"

#include "core/EventManager.h"
#include "core/PlatformMgr.h"

namespace {
constexpr int32_t kFinished = 100000;
}

void Guid::CtorLastCheck() {
  if (!_Data.isNew) return;
  freshDocument_ = true;
  _Data.id = 1;
  _Data.isNew = false;
  Save();
}

int32_t Guid::NextId() {
  // Must precede the increment: leaving step 4 reports 4 and answers 5.
  PlatformMgr::Instance()._CurSDKBass->EventPoint("Guid", std::to_string(_Data.id));
  _Data.id += 1;
  Save();
  EventManager::Instance().EventTrigger(CV_EventType::FlushGuideFinish);
  return _Data.id;
}

void Guid::SetId(int32_t id) {
  _Data.id = id;
  Save();
}

void Guid::SkipAll() {
  _Data.id = kFinished;
  Save();
}

void Guid::FinishNew() {
  _Data.isNew = false;
  Save();
}
