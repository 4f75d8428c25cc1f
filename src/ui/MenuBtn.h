#pragma once
// The standard entry button: checks the feature gate on its object, bounces and opens its
// panel, optionally behind the full-screen transition "SecondLevelTrans".
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"

class MenuBtn : public engine::Component {
 public:
  static constexpr const char* kTransitionEffect = "SecondLevelTrans";

  std::string pannelName;
  bool isBlur = true;
  bool isShowSecondSpine = false;
  engine::Ref<engine::SkeletonGraphic> secondTrans;
  engine::Vec3 originScale{1, 1, 1};

  void Awake() override { originScale = transform()->localScale(); }

  void EnterBtn();
  void RunBtn();
  void OnStartGC();
  void OnGCFinish();
};
