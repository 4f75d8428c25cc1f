#pragma once
// The offline-reward panel: how long the player was away (against the cap), the silver of
// the fights and of the stalls, the shop refreshes and the bonus sources; a watched advert
// pays it all, the dismiss button leaves it in the store for later. Both close after the
// template's short closing delay.
#include <gmpxx.h>

#include <cstdint>

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

class UIOfflineRewardPanel : public engine::Component {
 public:
  engine::Ref<engine::Text> txtOfflineTime;
  engine::Ref<engine::Text> txtRewardYuQi;
  engine::Ref<engine::Text> txtRewardFangShi;
  engine::Ref<engine::Text> txtRewardRefreshCnt;
  engine::Ref<engine::Text> txtAdditive;
  engine::Ref<engine::Text> txtRewardRatioDesc;  // the template's own text
  mpz_class yuqiReward = 0;
  mpz_class fangshiReward = 0;
  int32_t rewardRefreshCnt = 0;

  void Start() override { Init(); }

  void Init();
  void CheckShowAdditive();
  // The advert button's notification: the advert was watched to the end.
  void OnAdsFinish();
  // The dismiss button.
  void OnZanZheClick();

 private:
  void Close();
  bool paid_ = false;
};
