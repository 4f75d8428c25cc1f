#pragma once
// The advert multiplier: shows an amount (raised by a talent and a privilege, capped), offers
// a second advert that multiplies it by a random whole factor, and grants the final amount
// once, when the panel closes by either button.
#include <cstdint>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class UIAdsRewardFanBeiPanel : public engine::Component {
 public:
  // The reward text's fade around the change, in seconds of scaled time.
  static constexpr float kChangeDelay = 0.5f;
  static constexpr float kFadeSeconds = 0.2f;

  engine::Ref<engine::Image> imgItem;
  engine::Ref<engine::Text> txtReward;  // with a CanvasGroup for its fade
  engine::Ref<engine::Text> txtRandDesc;
  engine::Ref<engine::GameObject> line;
  engine::Ref<engine::GameObject> adsState;
  engine::Ref<engine::GameObject> btnConfirm;
  engine::Ref<engine::Text> txtAdditive;
  int itemId = 0;
  int64_t oldCount = 0;
  int64_t firstCount = 0;
  int64_t fanbeiCount = 0;
  int randDown = 0;
  int randUp = 0;
  bool isFanBei = false;
  bool isGot = false;

  void Init(int itemId, int64_t count, int randDown, int randUp);
  // The second advert was watched to the end.
  void OnAdsFinish();
  // The close and the confirm buttons.
  void OnClose();
  void FormatReward(bool isChangeColor);
  void SetBtnState(bool isAds);
  void ComputeFirstCountWithTalent();
  void CheckShowAdditive();
};
