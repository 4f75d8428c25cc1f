#pragma once
// Buttons that pay for a reward with a rewarded advert, a no-advert card or a share, and the
// switch between a share and an advert button. Each fires its notification event when the
// reward is due and knows nothing of the reward itself.
#include <string>

#include "data/Share.h"
#include "engine/reflect/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// Spends a no-advert card, or plays a rewarded advert under a placement name.
class UIAdsButton : public engine::Component {
 public:
  engine::BoundEvent adsFinish;
  std::string adsName;
  std::string adsExName;
  engine::Ref<engine::GameObject> NoAdsCard;
  engine::Ref<engine::Text> NoAdsCnt;
  engine::Ref<engine::GameObject> GGIcon;
  engine::Ref<engine::Text> SrcTxt;
  bool isHasNoAdsCard = false;

  void Start() override { ResetInit(); }
  void ResetInit();
  void OnAdsClick();
  void AdsFinish() { adsFinish.Invoke(); }
  void SetAdsArgs(const std::string& name, const std::string& exName) {
    adsName = name;
    adsExName = exName;
  }
};

// The same flow with its own look: refreshed whenever it is enabled, no caption, and an
// empty placement name is still requested.
class AdsCall : public engine::Component {
 public:
  std::string ads_scene;
  engine::BoundEvent finishCall;
  engine::Ref<engine::GameObject> NoAdsCard;
  engine::Ref<engine::Text> NoAdsCnt;
  engine::Ref<engine::GameObject> GGIcon;
  bool isHasNoAdsCard = false;

  void OnEnable() override { ResetInit(); }
  void ResetInit();
  void StartAdsCall();
  void FinishCall() { finishCall.Invoke(); }
  void SetAdsScene(const std::string& ads_sc) { ads_scene = ads_sc; }
};

// Always plays an advert; cards are not used.
class GreenAdsBtn : public engine::Component {
 public:
  engine::Ref<engine::Image> gg;
  engine::BoundEvent BuyFinish;
  std::string ads_scene;
  std::string ads_scene_ex;

  void ClickBtn();
  void FinishOk() { BuyFinish.Invoke(); }
  void SetAdsScene(const std::string& ads_sc, const std::string& ads_scene_ex_) {
    ads_scene = ads_sc;
    ads_scene_ex = ads_scene_ex_;
  }
};

// Shares the game through the platform.
class GreenShareBtn : public engine::Component {
 public:
  engine::BoundEvent FinishCall;

  void StartShare();
  void FinishOk() { FinishCall.Invoke(); }
};

enum class EShareSystemType : int { None = 0, XingYunDaJiang = 1 };

// Shows the share button where the platform can share and the share point takes `type`,
// else the advert button. Without a share point it is always the advert button: there is
// nobody to ask.
class CheckShareOrAdsAddin : public engine::Component {
 public:
  engine::Ref<engine::GameObject> adsBtn;
  engine::Ref<engine::GameObject> shareBtn;
  EShareSystemType systemType = EShareSystemType::None;
  std::string type;
  ISharePoint* sharePoint = nullptr;

  void Start() override { ResetInit(); }
  void ResetInit();
  void ResetSharePoint() {}
};

// A marker; no behaviour.
class CheckShareOrAds : public engine::Component {};
