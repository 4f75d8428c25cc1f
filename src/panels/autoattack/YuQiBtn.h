#pragma once
// The automatic attack's entry on the main screen. Locked, it shows what the unlock costs (a
// no-advert card while one is held, else an advert) and unlocks by itself once the level
// reaches its parameter; unlocked, it pulses (faster while a burst runs) and opens the panel.
#include <string>

#include "engine/anim/Tween.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class YuQiBtn : public engine::Component {
 public:
  static constexpr const char* kPanel = "UIYuQiPanel";
  static constexpr const char* kUnlockAds = "ads_yuqi_unlock";
  static constexpr float kPulseAlpha = 0.3f;
  static constexpr float kBurstLegSeconds = 0.5f;
  static constexpr float kIdleLegSeconds = 2.0f;

  engine::Ref<engine::GameObject> openShow;
  engine::Ref<engine::GameObject> closeShow;
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Tweener tweener;
  engine::Ref<engine::GameObject> GGIcon;
  engine::Ref<engine::Text> SrcTxt;
  engine::Ref<engine::GameObject> NoAdsCard;
  engine::Ref<engine::Text> NoAdsCnt;
  bool isHasNoAdsCard = false;

  void Start() override;
  void OnDestroy() override;

  bool CheckLvUnlock();
  void OnLevelChange(const std::string&, const std::string&, const std::string&);
  void OnRefresh(const std::string&, const std::string&, const std::string&) { Refresh(); }
  void OnCurrency(const std::string&, const std::string&, const std::string&) { ResetAdsInit(); }
  void Refresh();
  // Runs on every currency change (every silver gain of a fight): it rewrites nothing and
  // allocates nothing unless the card count changed.
  void ResetAdsInit();
  void ClickBtn();
  void AdsCallFinish();

 private:
  bool listening_ = false;
  // The card amount as the purse last held it, and whether the count text shows it.
  std::string shownCards_;
  bool cardsKnown_ = false;
};
