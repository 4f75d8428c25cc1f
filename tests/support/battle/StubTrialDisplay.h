#pragma once
// A stand-in for the trial display that does with the trial-boss unit what the display does:
// 2.5 s (unscaled) after it is given the unit, unless stopped by then, it starts its countdown
// of the boss's limit time and resumes the fight; when the countdown runs out (unscaled) it
// pauses the fight, records the damage as the boss's score and calls the finishing move with
// its exit step (counted in `exits`) and its caption anchor.
#include <cstdint>

#include "battle/FightMgr.h"
#include "battle/ShiLianBossAddin.h"
#include "config/HelperMgr.h"
#include "config/ShiLianBossHelper.h"
#include "data/PlayerData.h"
#include "data/ZJShiLian.h"
#include "engine/scene/Component.h"
#include "engine/time/Time.h"

namespace testing_support {

class StubTrialDisplay : public engine::Component {
 public:
  int bossId = 0;
  ShiLianBossAddin* unit = nullptr;
  engine::Transform* caption = nullptr;
  float startDelay = 0, countdown = 0;
  bool started = false, stopped = false;
  int exits = 0;
  int64_t recorded = -1;

  void Init(int id, ShiLianBossAddin* u) {
    bossId = id;
    unit = u;
    countdown = 0;
    startDelay = 2.5f;
  }
  void Update() override {
    const float dt = engine::Time::unscaledDeltaTime();
    if (startDelay > 0) {
      startDelay -= dt;
      if (startDelay <= 0 && !stopped) {
        countdown = static_cast<float>(HelperMgr::Get<ShiLianBossHelper>().GetLimitTime(bossId));
        started = true;
        FightMgr::Instance->RestartGame();
      }
    } else if (countdown > 0) {
      countdown -= dt;
      if (countdown <= 0) TimeUp();
    }
  }
  void TimeUp() {
    stopped = true;
    countdown = 0;
    FightMgr::Instance->PauseGame();
    recorded = unit->TotalHurt();
    PlayerData::GetDataForId<ZJShiLian>(DataEnum::ZJShiLian).SetBossHurt(bossId, recorded);
    unit->ExecuteDaZhao([this] { ++exits; }, caption);
  }
};

}  // namespace testing_support
