#pragma once
// A coin that waits a random moment (0.05 s to 0.45 s), flies to its target, rings and
// bounces it. FiyInitPos scatters coins before they fly.
#include "data/Currency.h"
#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"

class UIFlyCurrency : public engine::Component {
 public:
  static constexpr const char* kSound = "coin.wav";

  engine::Ref<engine::GameObject> flyTarget;
  CurrencyEnum _enum = CurrencyEnum::Null;
  int _cnt = 0;
  float delay = 0;

  void Start() override;
  void Update() override;
  void FlyTo();
  void FiyInitPos(engine::Vec3 pos);
  void SetFlyTarget(engine::GameObject* target, CurrencyEnum em, int cnt);
};
