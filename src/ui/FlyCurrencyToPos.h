#pragma once
// A coin that pops out, flies to its target and bounces it, then lights the flowing-light
// effects (FlushFlowLight). It gets its target only through SetFlyTarget; without one it
// stays where it is.
#include "data/Currency.h"
#include "engine/scene/GameObject.h"

class FlyCurrencyToPos : public engine::Component {
 public:
  engine::Ref<engine::GameObject> flyTarget;
  CurrencyEnum _enum = CurrencyEnum::Null;
  float delay = 0;

  void Start() override;
  void Update() override;
  void FlyTo();
  void SetFlyTarget(engine::GameObject* target, CurrencyEnum em);
};
