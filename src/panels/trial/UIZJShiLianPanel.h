#pragma once
// The trial panel: a container of two pages (the boss page and the scripture pavilion) under a
// tab group, and the boss heads of the boss page's rota.
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"

namespace engine {
class RectTransform;
}
class CheckRedAddin;
class TapGroup;
class UIZJShiLian_InfoPanel;

class UIZJShiLianPanel : public engine::Component {
 public:
  static constexpr const char* kName = "UIZJShiLianPanel";
  static constexpr float kPageHeight = 1244;

  engine::Ref<TapGroup> tapGroup;
  engine::Ref<engine::RectTransform> BG;
  engine::Vec2 BGsize;

  void Awake() override;
  void OnTabSwitch();
};

class UIZJShiLianBossHeadItem : public engine::Component {
 public:
  static constexpr float kSelectedScale = 1.1f;
  static constexpr float kUnselectedScale = 0.9f;

  engine::Ref<engine::GameObject> selectFlag;
  engine::Ref<CheckRedAddin> redAddin;
  int bossId = 0;

  int BossId() const { return bossId; }
  void Init(int id);
  void OnSelect();
  void OnUnselect();
  void SetOwner(UIZJShiLian_InfoPanel* page);
  void OnClick();
  // The head's caption: today's boss, the reward day's boss, else the weekday it opens on.
  static std::string DescText(int bossId, int week);

 private:
  engine::Ref<UIZJShiLian_InfoPanel> owner_;
};
