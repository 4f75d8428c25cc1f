#pragma once
// Lucky silver: an offer of silver for one rewarded advert. Once the advert has been watched
// the multiplier panel takes this panel's place with the amount. A main-screen entry opens it
// whenever the player likes, as an advert offer a player looks for on the main screen.
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

class UIBaFangPanel : public engine::Component {
 public:
  static constexpr const char* kMultiplierPanel = "UIAdsRewardFanBeiPanel";

  engine::Ref<engine::Text> txtDesc;
  engine::Ref<engine::Text> txtAdditive;

  void Start() override;
  void CheckShowAdditive();
  // The advert button's notification: the advert was watched to the end.
  void OnAdsFinish();

  // The bonus line of both lucky-silver panels: the talent and the privilege that raise it.
  static std::string AdditiveText();

 private:
  bool opened_ = false;
};
