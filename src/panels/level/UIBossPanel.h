#pragma once
// The level-boss display of the fight view: the level's title and description, the boss's
// head, name and hit-point bar, the time limit counting down, the surrender button, the burst
// button of the automatic attack and the hint of an artifact time bonus. One instance in the
// main scene, switched on by the battle for every boss fight.
#include <cstdint>
#include <string>

#include "engine/scene/GameObject.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine
class BossAddin;
class CountingTimeBox;

class UIBossPanel : public engine::Component {
 public:
  static constexpr float maxHpRect = 503;

  engine::Ref<engine::Text> LvTitle;
  engine::Ref<engine::Text> LvDescTitle;
  engine::Ref<CountingTimeBox> timeBox;
  engine::Ref<engine::Image> imgHead;
  engine::Ref<engine::Text> txtName;
  engine::Ref<engine::Text> txtHp;
  engine::Ref<engine::RectTransform> hpRect;
  engine::Ref<engine::GameObject> btnTouXiang;
  engine::Ref<engine::GameObject> baofaBtn;

  void Start() override { Listen(); }
  void OnDestroy() override;

  void Init(int bossId, BossAddin* actor);
  void StartTime();
  void OnFinish(const std::string&, const std::string&, const std::string&);
  void NowFail();
  void FightFail();
  void Baofa();
  void ResetBaoFaBtn();
  void CheckShenQiAddShow();

  // The time limit of a boss: its limit_time plus the artifacts' bonus when that is not negative.
  static float LimitTime(int bossId);

 private:
  // The battle may call Init in the frame it switches the display on, before its Start.
  void Listen();
  bool listening_ = false;
  // Counts the fights this display has shown; a surrender confirmed after its fight ended
  // (the boss fell while the dialog was open) must not turn that fight into a loss.
  uint64_t fightNo_ = 0;
  bool fightRunning_ = false;
};
