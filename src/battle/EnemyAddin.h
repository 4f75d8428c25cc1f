#pragma once
// The enemy units of the fight view: the base unit (health, clips, hits, death), the level's
// monster with its own name, health and portrait display, and the level boss whose display
// belongs to the boss panel.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class SkeletonGraphic;
class Text;
class Transform;
}  // namespace engine

class EnemyAddin : public engine::Component {
 public:
  float hpWidthMax = 0;
  engine::Vec2 hpSize{0, 0};
  int configId = 0;
  int index = 0;
  int64_t hp = 0;
  std::string createPath;
  int64_t maxHp = 0;
  engine::SkeletonGraphic* spine = nullptr;
  engine::Transform* damagePos = nullptr;
  engine::Transform* effectPos = nullptr;
  std::string curAnim;
  bool isContinueHurt = false;
  std::array<std::string, 3> hitEffectNames{"1", "2", "3"};
  int hitEffectIndex = 0;
  engine::Color hurtRed{1.0f, 0.6862745f, 0.61960787f, 1.0f};

  int ConfigId() const { return configId; }
  int Index() const { return index; }
  int64_t HP() const { return hp; }

  virtual void Init(int configId, const std::string& path);
  virtual void ResetAnim();
  virtual void ResetState();
  virtual void RefreshHp() {}
  virtual void Hurt(float damage, bool isCritical);
  virtual void Dead();

  void SetIndex(int i) { index = i; }
  void PlayHitEffect(bool IsShanHong);
  void PlayHitSound();
  void SetReady();
  void OnTimeScaleStart(const std::string& a, const std::string& b, const std::string& c);
  void OnTimeScaleEnd(const std::string& a, const std::string& b, const std::string& c);

  // The health loss of a hit of `damage`: times (1 + the artifact damage bonus), truncated
  // and held within 64 bits.
  static int64_t HitLoss(float damage);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 protected:
  // Plays `name` on track 0; `done` runs at the end of every cycle while this unit lives. A
  // clip the skeleton lacks is logged and answers false.
  bool Play(const std::string& name, bool loop, std::function<void(EnemyAddin&)> done = {});
  // The display steps of a hit: each failure is logged where it happens and stops nothing.
  // `redFlash`: the skeleton flashes red (the trial bosses do not).
  void ShowHit(int64_t n, bool isCritical, bool redFlash = true);
  void SetHpBar(engine::RectTransform* bar, engine::Text* text);

 private:
  void OnTimeScale(const std::string& a);
  bool listening_ = false;
};

class XiaoGuaiAddin : public EnemyAddin {
 public:
  engine::RectTransform* hpRect = nullptr;
  engine::Text* txtHp = nullptr;
  engine::Text* txtName = nullptr;
  engine::GameObject* HUD = nullptr;
  engine::Image* imgHead = nullptr;

  void Awake() override;
  void Init(int configId, const std::string& path) override;
  void ResetState() override;
  void RefreshHp() override;
  void Dead() override;
};

class BossAddin : public EnemyAddin {
 public:
  engine::Ref<engine::RectTransform> hpRect;
  engine::Ref<engine::Text> txtHp;
  engine::Ref<engine::Text> txtName;

  void SetUI(engine::RectTransform* rect, engine::Text* txt, engine::Text* name);
  void ResetHpRect();
  void SetDamagePos(engine::Transform* pos) { damagePos = pos; }
  void RefreshHp() override;
  // The fall: slow motion, the banner, the silver drops (the last one pays) and the
  // automatic-attack experience at once.
  void Dead() override;
  // trunc32((1 + ratio) x exp), stopping at the 32-bit bounds.
  static int32_t ExpAmount(int exp, float ratio);
};
