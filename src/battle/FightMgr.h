#pragma once
// The battle controller of the main screen: one hero skeleton against one enemy at a time.
// It owns the attack rhythm (taps, the queued tap attack, the automatic attack and its
// pause after a tap, the decay of the attack rate), the damage of every hit, the fight's own
// slow motion and the catch reward. Its per-frame step runs on unscaled time.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/MonoSingle.h"
#include "engine/anim/Tween.h"
#include "engine/scene/Object.h"
#include "engine/scene/PointerEvents.h"

namespace engine {
class CanvasGroup;
class GameObject;
class RectTransform;
class SkeletonGraphic;
class TrackEntry;
class Transform;
struct SkeletonEvent;
}  // namespace engine
class Equipment;
class EnemyAddin;
class EnemyCreator;
class FightBGMgr;
class PlayerInfoBox;
class YuQi;

enum class EZhuJueState : int { Idle = 0, Fight = 1 };

class FightMgr : public MonoSingle<FightMgr> {
 public:
  FightMgr();
  ~FightMgr() override;

  engine::Ref<PlayerInfoBox> playerInfoBox;
  engine::Ref<engine::Transform> zhujuePos;
  engine::Ref<engine::Transform> enemyPos;
  engine::Ref<engine::Transform> enemyAwardPos;
  engine::Ref<engine::Transform> floorPos;
  std::unique_ptr<EnemyCreator> enemyCreator;
  engine::Ref<engine::CanvasGroup> po;
  engine::Ref<engine::RectTransform> moveablePlarform;
  engine::Ref<engine::GameObject> bossPanel;
  engine::Ref<engine::GameObject> bigBossPanel;
  engine::Ref<FightBGMgr> bGMgr;
  engine::Ref<engine::SkeletonGraphic> zhuJueSpine;
  int curLevel = 1;
  bool isAllowYuqiBurst = true;
  bool isFingerTap = false;
  bool isReadyTapFight = false;
  float attackInterval = 0;
  float attackTimer = 0;
  float autoAttackTimer = 0;
  float autoAttackInterval = 0;
  float restartAutoAtkInterval = 0;
  float restartAutoAtkTimer = 0;
  float fightTimeScale = 1;
  float frameSubTimer = 0;
  float frameSubCD = 0.35f;
  float frameUpLimit = 10.8f;
  float frameDownLimit = 3.6f;
  float curFingerFrame = 3.6f;
  float bossPlatformY = -146;
  bool isPauseGame = false;
  bool isAllowFinger = true;
  int startAnimIndex = 1;
  int maxAnimIndex = 3;
  int curAnimIndex = 0;
  std::string spineAnimName = "daiji";
  Equipment* equipData = nullptr;
  YuQi* yuqiData = nullptr;
  std::array<std::string, 3> soundName{"jian.wav", "qiang.wav", "dao.wav"};

  float FightTimeScale() const { return fightTimeScale; }
  float CurFingerFrame() const { return curFingerFrame; }
  engine::Transform* FloorPos() const { return floorPos.get(); }
  int CurAnimIndex() const { return curAnimIndex; }
  engine::Transform* GetZhujuePos() const { return zhujuePos.get(); }
  engine::Transform* GetEnemyPos() const { return enemyPos.get(); }
  FightBGMgr* GetFightBG() const { return bGMgr.get(); }
  EnemyCreator* GetEnemyCreator() const { return enemyCreator.get(); }

  void SwitchWeapon(int equipId);
  void RefreshAtkSpeed();
  void StopFinger();
  void ShowAlwayPlayerInfo();
  void PauseGame();
  void RestartGame();
  void SetFightTimeScale(float scale, float time);
  void OnCatchEnemy(EnemyAddin* enemy);
  void OnPointDown();
  void OnPointUp();
  void HandleSpineEvent(engine::TrackEntry& trackEntry, const engine::SkeletonEvent& e);
  float GetCurSpineAnimDuration() const;
  void StopAutoAtk();
  void ResetClickFight();
  void RefreshFrameCD();
  void ResetZhuJueAnimState(EZhuJueState state);
  // The damage one hit passes to the enemy creator (before the creator's artifact bonus);
  // `critical` says whether it was a critical hit.
  float ComputeHitDamage(bool& critical);

  // ---- fight modes: the boss, the duel and the trial (FightModes.cpp)
  void StartBoss(int bossId);
  void OnBossFightFinish(bool isWin);
  void ExitBoss();
  void GM_NextLevel();
  void StartOtherFight();
  void StartDuiJueFight();
  void ExitOtherFight();
  void StartShiLianFight(int bossId);
  void ExitShiLianFight();
  void AllowYuqiBurst() { isAllowYuqiBurst = true; }
  void NoAllowYuqiBurst() { isAllowYuqiBurst = false; }
  void SetFightStateMovePlatform(std::function<void()> finish);
  void SetNormalStateMovePlatform(std::function<void()> finish);
  void HideZhuJue();
  void ShowPo();
  // True from StartBoss until that boss fight is finished or left.
  bool IsBossFightRunning() const { return bossRunning_; }

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void RealSwitchWeapon(int equipId);
  void ResetZhuJueSpine(int equipId, std::function<void()> finish);
  void StartFight();
  void CheckIsInAutoMax();
  void PlayWeaponSound();
  void HurtEnemy();
  void ChangCurFrame(float offset);
  void CheckAttackOrder();
  void ExecuteAutoAtk();
  void ExcuteCatchReward(EnemyAddin* enemy);
  void OnPromoteCritical(const std::string&, const std::string&, const std::string&);
  void ShowFrame();
  void DropHeroListener();
  void HaltHero();
  void EndTapChain();
  void MovePlatform(float y, std::function<void()> finish);
  void OnBossFightWin();
  void OnBossFightFail();
  // The boss display's countdown starts once both the platform and the boss have arrived.
  void OnBossArrivalPart(uint64_t fight, bool platform);
  // A one-shot timer of unscaled time that does nothing once this controller is gone.
  void After(float seconds, std::function<void(FightMgr&)> fn);

  // Each hero skeleton load is numbered; only the newest request's arrival is kept.
  uint64_t heroRequest_ = 0;
  uint64_t switchRequest_ = 0;
  engine::Ref<engine::GameObject> heroObject_;
  int heroEventListener_ = 0;
  bool listening_ = false;
  bool frameSubFresh_ = false;
  // Each StartBoss is numbered; arrivals of an older boss fight change nothing.
  uint64_t bossFight_ = 0;
  bool bossRunning_ = false;
  bool bossPlatformIn_ = false;
  bool bossUnitIn_ = false;
  engine::TweenRef slide_, poScale_, poFade_;
};
