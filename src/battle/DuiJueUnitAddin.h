#pragma once
// One fighter of a duel. The duel panel holds two: the player's (`isMe`) and a generated
// opponent. Each loads its hero skeleton from its weapon's template, attacks by itself at its
// own rate on unscaled time times its own factor, and with every "fire" of its attack clip
// deals its power to the other fighter, with critical hits, numbers, hit effects and sounds.
// The panel reads `totalDamage` to decide the duel.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "battle/FightMgr.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
class SkeletonGraphic;
class TrackEntry;
class Transform;
struct SkeletonEvent;
}  // namespace engine
class Equipment;

class DuiJueUnitAddin : public engine::Component {
 public:
  engine::Transform* damagePos = nullptr;
  engine::Transform* effectPos = nullptr;
  engine::Ref<engine::SkeletonGraphic> zhuJueSpine;
  engine::Ref<DuiJueUnitAddin> curTarget;
  bool isMe = false;
  int64_t totalDamage = 0;
  float autoAttackTimer = 0;
  float autoAttackInterval = 0;
  std::array<std::string, 3> hitEffectNames{"1", "2", "3"};
  int hitEffectIndex = 0;
  std::string spineAnimName = "daiji";
  int curAnimIndex = 0;
  int maxAnimIndex = 3;
  int startAnimIndex = 1;
  Equipment* equipData = nullptr;
  std::array<std::string, 3> soundName{"jian.wav", "qiang.wav", "dao.wav"};
  engine::Ref<engine::GameObject> owner;  // the duel panel
  float fightTimeScale = 1;
  float criticalRatio = 0;
  float showCriticalRario = 0;
  float frame = 0;
  float showFrame = 0;
  float power = 0;
  int equipId = 0;

  int64_t Damage() const { return totalDamage; }
  void SetDamage(int64_t v) { totalDamage = v; }
  float ShowCritical() const { return showCriticalRario; }
  float Critical() const { return criticalRatio; }
  float Harm() const { return power; }
  float Power() const { return power; }
  float ShowFrame() const { return showFrame; }
  float Frame() const { return frame; }
  int EquipId() const { return equipId; }

  void Init(bool isMe);
  void SetCritical(float criticalRatio, float showCriticalRario);
  void SetAtkSpeed(float frame, float showFrame);
  void SetPower(int power);
  void SetEquipId(int equipId);
  void SetOwner(engine::GameObject* owner);
  void SetTarget(DuiJueUnitAddin* tar);
  void StartFight();
  void StopFight();
  void ResetTimeScale(float fightScale);
  void ExecuteJumpFightDamage(float releaseTime);
  void RefreshUI();

  void ComputeCriticalRatio();
  void ComputePower();
  void ComputeAtkSpeed();
  void ResetZhuJueSpine(int equipId, std::function<void()> finish);
  void ResetZhuJueAnimState(EZhuJueState state);
  void HandleSpineEvent(engine::TrackEntry& trackEntry, const engine::SkeletonEvent& e);
  void Attack();
  float ComputeHarm();
  void Hurt(int damage, bool isCritical);
  void PlayWeaponSound();
  void PlayHitEffect();
  void PlayHitSound();

  // trunc32(p), stopping at the 32-bit bounds: a power past them must not wrap to a
  // negative hit that lowers the attacker's total.
  static int32_t HitDamage(float p);
  // The estimated damage of `releaseTime` more seconds at `frame` attacks per second:
  // ceil(n x power) + trunc(power x ceil(n x criticalRatio)), n = frame x releaseTime, each
  // part held within 64 bits.
  static int64_t JumpDamage(float frame, float power, float criticalRatio, float releaseTime);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void SetSkeletonSpeed(float speed);
  void DropSkeletonListener();
  uint64_t spineRequest_ = 0;  // only the newest skeleton load is kept
  int spineListener_ = 0;
};
