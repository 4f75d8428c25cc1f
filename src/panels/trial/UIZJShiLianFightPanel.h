#pragma once
// The trial fight display (the battle's `bigBossPanel`): the boss's head, name, description
// and share of health, the time left and the damage dealt so far. The fight waits 2.5 s
// (unscaled) before the countdown and the hero start; when the time runs out or the player
// surrenders it records the best damage, lets the boss play its finishing move and opens the
// result. The damage text refreshes on scaled time.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine
class CountingTimeBox;
struct RankData;
class ShiLianBossAddin;

class UIZJShiLianFightPanel : public engine::Component {
 public:
  static constexpr const char* kResultPanel = "UIZJShiLianFightResultPanel";
  static constexpr float kStartDelay = 2.5f;

  engine::Ref<engine::Image> imgHead;
  engine::Ref<engine::Text> txtName;
  engine::Ref<engine::Text> desc;
  engine::Ref<engine::Text> txtHurt;
  engine::Ref<engine::RectTransform> hpRect;
  engine::Ref<CountingTimeBox> timeBox;
  engine::Ref<engine::GameObject> btnTouXiang;
  engine::Ref<engine::Transform> fontRoot;
  engine::Ref<engine::Transform> damagePos;

  float maxHpRect = 503;
  engine::Vec2 hpSize;
  int bossId = 0;
  engine::Ref<ShiLianBossAddin> actor;
  bool isStop = false;
  bool isNewHurt = false;
  float refreshTimer = 0;
  float refreshCD = 0.2f;

  void Init(int id, ShiLianBossAddin* unit);
  void StartFight();
  void StartTime();
  void NowFail();
  void ExitFight();
  void FightFail();

  void Update() override;

  int64_t TotalHurt() const;

 private:
  void WriteHurt();
  // Counts the fights this display has shown: timers and dialogs of an earlier fight act on
  // nothing of a later one.
  uint64_t fightNo_ = 0;
  bool exited_ = false;
};

class UIZJShiLianFightResultPanel : public engine::Component {
 public:
  static constexpr float kReadDelay = 0.5f;

  engine::Ref<engine::GameObject> newHurtFlag;
  engine::Ref<engine::Text> txtHurt;
  engine::Ref<engine::Text> txtRank;
  engine::Ref<engine::GameObject> loading;
  int bossId = 0;

  void Init(int id, int64_t hurt, bool isNewHurt);
  void Refresh(const RankData* rankData);
  void OnClose();

 private:
  bool closing_ = false;
};
