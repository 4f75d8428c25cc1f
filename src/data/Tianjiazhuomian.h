#pragma once
// Whether today's reward for starting the game from a shortcut on the home screen was taken.
#include "data/LaunchReward.h"

struct TianjiazhuomianData {
  bool isAward = false;
  DATA_FIELDS(TianjiazhuomianData, isAward)
};

class Tianjiazhuomian
    : public LaunchReward<DataEnum::Tianjiazhuomian, TianjiazhuomianData, &PlatformMgr::IsTianjiaZhuomian> {
 public:
  bool IsShowGoto() { return IsShowGo(); }
};
