#pragma once
// Calls of the battle into the layers above it (the boss and trial displays, the boss win
// panel, the duel panel, the speech bubble). Those layers install their answers from their
// registration functions; until then each default writes one debug line and does nothing.
#include <string>

#include "engine/core/Hook.h"
#include "engine/platform/Log.h"

namespace engine {
class GameObject;
}
class EnemyAddin;

struct BattleHooks {
  // UIBossPanel.Init(bossId, unit) and StartTime() on the boss display object.
  static inline engine::Hook<void(engine::GameObject* display, int bossId, EnemyAddin* unit)> BossPanelInit{
      [](engine::GameObject*, int, EnemyAddin*) { engine::Log::Debug("BattleHooks: no boss display to Init"); }};
  static inline engine::Hook<void(engine::GameObject* display)> BossPanelStartTime{
      [](engine::GameObject*) { engine::Log::Debug("BattleHooks: no boss display to StartTime"); }};
  // UIBossFightWinPanel.Init(bossId, lv) on the opened win panel.
  static inline engine::Hook<void(engine::GameObject* panel, int bossId, int lv)> WinPanelInit{
      [](engine::GameObject*, int, int) { engine::Log::Debug("BattleHooks: no win panel to Init"); }};
  // UIZJShiLianFightPanel.Init(bossId, unit) on the trial fight display.
  static inline engine::Hook<void(engine::GameObject* display, int bossId, EnemyAddin* unit)> TrialPanelInit{
      [](engine::GameObject*, int, EnemyAddin*) { engine::Log::Debug("BattleHooks: no trial display to Init"); }};
  // UIDuiJueFightPanel.OnReady() and RefreshUI() of a duel unit's owner.
  static inline engine::Hook<void(engine::GameObject* owner)> DuelOwnerOnReady{
      [](engine::GameObject*) { engine::Log::Debug("BattleHooks: no duel panel to tell OnReady"); }};
  static inline engine::Hook<void(engine::GameObject* owner)> DuelOwnerRefreshUI{
      [](engine::GameObject*) { engine::Log::Debug("BattleHooks: no duel panel to RefreshUI"); }};
  // The speech bubble of a unit: Show(text, seconds) and Hide().
  static inline engine::Hook<void(engine::GameObject* bubble, const std::string& text, float seconds)> SpeechShow{
      [](engine::GameObject*, const std::string&, float) { engine::Log::Debug("BattleHooks: no speech bubble to Show"); }};
  static inline engine::Hook<void(engine::GameObject* bubble)> SpeechHide{
      [](engine::GameObject*) { engine::Log::Debug("BattleHooks: no speech bubble to Hide"); }};

  static void Reset() {
    BossPanelInit.Reset();
    BossPanelStartTime.Reset();
    WinPanelInit.Reset();
    TrialPanelInit.Reset();
    DuelOwnerOnReady.Reset();
    DuelOwnerRefreshUI.Reset();
    SpeechShow.Reset();
    SpeechHide.Reset();
  }
};
