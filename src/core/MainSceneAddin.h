#pragma once
// Starts the main screen when the main scene starts: the normal music, the developer tools in
// developer mode, the pop-up queue, the root panel and the tutorial guide. Afterwards it polls
// the pop-up queue 0.05 s after DelayCheckWindowMgr (bound in the scene data). Scaled time.
#include "engine/scene/GameObject.h"

class MainSceneAddin : public engine::Component {
 public:
  static constexpr float kCheckDelay = 0.05f;

  engine::GameObject* RootPanel = nullptr;
  float fdtCheck = 0;

  void Start() override;
  void Update() override;

  void CheckWindowMgr();
  void DelayCheckWindowMgr();
  void FinishNewShow();
};
