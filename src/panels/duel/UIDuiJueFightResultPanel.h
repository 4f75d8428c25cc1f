#pragma once
// The end of a duel: who won, both damage totals, the hero's win count and rate beside made-up
// figures for the opponent, and the reward of a win. Closing it returns the battle to the
// level, lets the opener tidy up and reopens the duel panel.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/GameObject.h"

class UIDuiJueFightResultPanel : public engine::Component {
 public:
  static constexpr const char* kDuelPanel = "UIDuiJuePanel";

  engine::Ref<engine::GameObject> Me;
  engine::Ref<engine::GameObject> Enemy;
  engine::Ref<engine::GameObject> winFlag;
  engine::Ref<engine::GameObject> failFlag;
  engine::Ref<engine::GameObject> Reward;
  engine::Ref<engine::GameObject> Test;
  std::function<void()> closeCall;

  // The arrow sprite of a side: rising for the winner, falling for the loser.
  static std::string ArrowSprite(bool rising);

  void Init(bool isWin, int64_t myDamage, int64_t enemyDamage, float enemyWinRatio);
  void SetCloseCall(std::function<void()> call) { closeCall = std::move(call); }
  void OnCloseClick();
  void SetTestData(float time, int64_t myDamage, int64_t enemyDamage);

 private:
  void SetText(engine::GameObject* root, const std::string& path, const std::string& text) const;
  bool closing_ = false;
};
