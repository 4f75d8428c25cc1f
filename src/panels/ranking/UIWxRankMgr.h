#pragma once
// The main scene's world-score uploader: one upload at once, or one 5 s (scaled) after the
// first of a burst of requests. The main scene asks for the delayed upload on every level
// change, so the board follows the player's progress without an upload per kill.
#include "engine/scene/GameObject.h"

class UIWxRankMgr : public engine::Component {
 public:
  float delayTimer = 0;

  static UIWxRankMgr* Instance() { return instance_.get(); }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void SendData();
  void InstantSendData() { SendData(); }
  void DelaySendData();
  void ClickRank();

 private:
  static inline engine::Ref<UIWxRankMgr> instance_;
};
