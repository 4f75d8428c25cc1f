#pragma once
// One market stall on the market page: closed (its price and the open button) or open (its
// level, income and level-up button, and the income that pops up each second). The row knows
// its stall by the id set in the page template; the template's event calls bind the module's
// payment and upgrade events to GetAward and SetOpenState.
#include <cstdint>

#include "engine/anim/Tween.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

class UIFangshiItem : public engine::Component {
 public:
  static constexpr const char* kUpgradePanel = "UIZiChanUpgradePanel";
  // The pop-up's path: from (0, 76) up to (0, 100) while it fades out.
  static constexpr float kPopStartY = 76;
  static constexpr float kPopEndY = 100;
  static constexpr float kPopMoveSeconds = 0.5f;
  static constexpr float kPopFadeSeconds = 0.7f;

  int32_t fangshiId = 0;
  bool isUnlock = false;
  float fdtCheckRed = 1;

  engine::Ref<engine::GameObject> OpenBtn;
  engine::Ref<engine::GameObject> OpenPsPanel;
  engine::Ref<engine::Text> jinbiShow;
  engine::Ref<engine::GameObject> NextLvPsPanel;
  engine::Ref<engine::GameObject> LvupBtn;
  engine::Ref<engine::GameObject> GetBox;
  engine::Ref<engine::Text> NameShow;
  engine::Ref<engine::Text> LvShow;
  engine::Ref<engine::GameObject> MaxShow;
  engine::Ref<engine::Text> XiaoYiFont;
  engine::Ref<engine::Text> NextLvXiaoyiFont;
  engine::Ref<engine::Text> addawardBoxShow;

  void Start() override;
  void Update() override;

  void ResetConfig();
  void SetNoOpenState();
  void ResetJieSuoColor();
  void SetOpenState();
  void OpenZican();
  void LvupZican();
  void ClickObj();
  void GetAward();

  // The silver one second of this stall pays now, as the module pays it (0 while closed).
  int64_t AwardAmount() const;

 private:
  engine::Sequence pop_;
};
