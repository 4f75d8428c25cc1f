#pragma once
// Whether today's reward for starting the game from the host platform's sidebar was taken.
#include "data/LaunchReward.h"

struct CebianlanData {
  bool isAward = false;
  DATA_FIELDS(CebianlanData, isAward)
};

class Cebianlan : public LaunchReward<DataEnum::Cebianlan, CebianlanData, &PlatformMgr::IsCebianlan> {
 public:
  bool IsShowSkipCebianlan() { return IsShowGo(); }
};
