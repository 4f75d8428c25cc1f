#pragma once
// The duel panel: a short search, a made-up opponent and the match view, then a fight of fixed
// length between the two duel fighters on the battlefield with a tug-of-war bar of their damage
// totals, skip and surrender, two seconds of slow motion, the outcome recorded and the result
// panel opened. Its own timers run on scaled time; the one-shots on unscaled time.
#include <cstdint>
#include <string>

#include "engine/anim/Tween.h"
#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Text;
class RectTransform;
}  // namespace engine
class DuiJueUnitAddin;

class UIDuiJueFightPanel : public engine::Component {
 public:
  static constexpr const char* kName = "UIDuiJueFightPanel";
  static constexpr const char* kResultPanel = "UIDuiJueFightResultPanel";

  // ---- template references
  engine::Ref<engine::GameObject> Match;
  engine::Ref<engine::GameObject> Fight;
  engine::Ref<DuiJueUnitAddin> Me;
  engine::Ref<DuiJueUnitAddin> Enemy;
  engine::Ref<engine::RectTransform> DamageBar;
  engine::Ref<engine::RectTransform> Light;
  engine::Ref<engine::Text> txtMyDamage;
  engine::Ref<engine::Text> txtEnemyDamage;
  engine::Ref<engine::GameObject> JumpFightBtn;
  engine::Ref<engine::Text> txtFightTime;

  // ---- opponent
  float findingTargetTimer = 0;
  float findingCD = 0;
  int32_t enemyPower = 0;
  std::string enemyWuXueName;
  int enemyEquipId = 0;
  float enemyWinRatio = 0;
  float enemyCriticalRatio = 0;
  float enemyShowCriticalRario = 0;
  float enemyFrame = 0;
  float enemyShowFrame = 0;

  // ---- fight
  float maxBoxWidth = 646;
  engine::Vec2 boxSize;
  float countTimer = 0;
  float countCD = 0;
  float checkStartTimer = 0;
  float checkStartCD = 1;
  float refreshTimer = 0;
  float refreshCD = 0.2f;
  bool isStart = false;
  float fightTimeScale = 1;
  int readyUnitCnt = 0;

  void Init();
  void ShowMatchInfo();
  // The opponent's power, art, weapon and win rate with their texts, then the hand-over to the
  // fight (ShowMatchInfo runs both once).
  void GenerateOpponent();
  void HandOverToFight();
  void ComputeEmemyPower();
  void ComputeEnemyCriticalRatio();
  void ComputeEnemyAtkSpeed();
  void FormatFindingTime();

  void OnReady();
  void RefreshUI();
  bool IsReady() const { return readyUnitCnt > 1; }
  void OnCancelMatchClick();
  void OnJumpFightClick();
  void FightFail();

  void ShowInfo();
  void DoMatchEndTween();
  void StartFight();
  void StopFight(bool isForceFail);
  void RealStopFight(bool isForceFail);

  // The fighters are set up (a duel is spent) and the fight is not stopping yet: a surrender
  // ends the duel from here on, also while a fighter still loads.
  bool IsSurrenderOpen() const { return unitsSetUp_ && !stopping_; }
  bool IsEnded() const { return ended_; }

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Text* TextAt(engine::GameObject* root, const std::string& path) const;
  void SetActive(engine::GameObject* root, const std::string& path, bool on) const;
  void FillFightTime();
  void ShowSpine();
  void RedrawBar(int64_t me, int64_t enemy);
  int QualityRoll(int heroQuality) const;

  int64_t heroPower_ = 0;
  bool searching_ = false;
  bool unitsSetUp_ = false;
  bool leavingMatch_ = false;
  bool stopping_ = false;
  bool ended_ = false;
  engine::TweenRef lightTween_;
};
