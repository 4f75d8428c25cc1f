#pragma once
// The trial bosses' panels: the trial panel and its boss page, the main-screen button, the
// fight display and its result. The ranking and ranking-reward panels that the boss page opens
// live beside them with their own registration; the boss page hands them the selected boss
// through the two calls below, which that registration installs.
#include "engine/core/Hook.h"
#include "engine/platform/Log.h"

namespace engine {
class GameObject;
}

struct TrialPageCalls {
  // Init(bossId) of the opened "UIZJShiLianRankPanel" and "UIZJShiLianRankRewardPanel".
  static inline engine::Hook<void(engine::GameObject* panel, int bossId)> RankPanelInit{
      [](engine::GameObject*, int) { engine::Log::Debug("TrialPageCalls: no ranking panel to Init"); }};
  static inline engine::Hook<void(engine::GameObject* panel, int bossId)> RankRewardPanelInit{
      [](engine::GameObject*, int) { engine::Log::Debug("TrialPageCalls: no ranking reward panel to Init"); }};

  static void Reset() {
    RankPanelInit.Reset();
    RankRewardPanelInit.Reset();
  }
};

void RegisterTrialPanels();
void ResetTrialPanels();
