#pragma once
// The automatic attack's panel: level, attack rate, the experience towards the next level and
// the burst, with its countdown while one runs. Its two advert buttons unlock the feature and
// start a burst.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

class UIYuQiPanel : public engine::Component {
 public:
  engine::Ref<engine::Text> txtLv;
  engine::Ref<engine::Text> txtAtkSpeed;
  engine::Ref<engine::Text> txtProcess;
  engine::Ref<engine::Text> txtTip;
  engine::Ref<engine::Text> txtTime;
  engine::Ref<engine::GameObject> expState;
  engine::Ref<engine::GameObject> maxFlag;
  engine::Ref<engine::GameObject> burstBtn;
  engine::Ref<engine::GameObject> shenqiDesc;
  // The unlock advert button, shown while the feature is locked.
  engine::Ref<engine::GameObject> unlockBtn;
  engine::Ref<engine::RectTransform> process;

  float processMaxWidth = 0;
  engine::Vec2 processSize{0, 0};
  float burstTimer = 0;
  int32_t burstRelease = 0;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void Init();
  void Refresh();
  void OnBurstDone(const std::string&, const std::string&, const std::string&) { Refresh(); }
  void OnUnlockAdsFinish();
  void OnBurstAdsFinish();
  void Close();

 private:
  void WriteTime();
  bool listening_ = false;
};
