#pragma once
// The trial bosses: an enemy unit that cannot die and adds up the damage it takes, with the
// trial bonuses, as the trial's score. It dodges now and then, speaks lines in its speech
// bubble, and ends the trial with its finishing move, whose effect lands on the hero, shakes
// the screen and then hands over to the trial display. The spear boss's variant dodges
// three hits in a row, each with the clip of the hero's attack that dealt it.
#include <cstdint>
#include <functional>
#include <string>

#include "battle/EnemyAddin.h"

class ShiLianBossAddin : public EnemyAddin {
 public:
  engine::Ref<engine::GameObject> dazhao;  // the finishing-move effect
  engine::Ref<engine::GameObject> dialog;  // the speech bubble
  float showDialogCD = 0;
  float showDialogDuration = 0;
  float dialogTimer = 0;
  int64_t totalHurt = 0;
  engine::Ref<engine::Transform> fontPos;

  int64_t TotalHurt() const { return totalHurt; }

  void Init(int configId, const std::string& path) override;
  void ResetAnim() override;
  void Hurt(float damage, bool isCritical) override;
  void Dead() override {}
  virtual void SetAnimMix();
  virtual void ExecuteDaZhao(std::function<void()> finish, engine::Transform* fontPos);

  void SetBossId(int id) { configId = id; }
  // (a + 1 + (b + c)) x damage, truncated and held within 64 bits: a the all-clear bonus of
  // this boss for the number of full clears (0 without one), b and c the artifact ratios of
  // trial damage and of all damage.
  int64_t GetRealDamage(float damage) const;

  void ShowWindowDialog();
  void ShowFightDialog();
  void ShowDaZhaoDialog();
  void StopDialog();
  void PlayChuChangSound();
  void PlayShanBiSound();
  void PlayZhongJieSound();
  void ShowJianLai();

  void Update() override;

 protected:
  void AddHurt(float damage, bool isCritical);
  void SetSpeed(float speed);
  void PlaySound(const std::string& name);
  void ShowDialog(int group, float seconds);

 private:
  void OnDaZhaoFire();
  // Calls the finishing move's `finish` once.
  void EndTrial();
  std::function<void()> daZhaoFinish_;
};

class ShiLian_QiangShenBossAddin : public ShiLianBossAddin {
 public:
  bool isStartShouji = false;
  int shouJiAnimCnt = 0;
  int animIndex = 1;
  float animScale = 1;

  void Init(int configId, const std::string& path) override;
  void SetAnimMix() override;
  void Hurt(float damage, bool isCritical) override;
  void ExecuteDaZhao(std::function<void()> finish, engine::Transform* fontPos) override;

  void ExecuteShouJi();
  void SetShouJiScale() { SetSpeed(animScale); }
  void SetNormalScale() { SetSpeed(1); }
};

// Marks the boss's child "DaZhaoFontShow", the finishing move's caption.
class DaZhaoFontShow : public engine::Component {};
