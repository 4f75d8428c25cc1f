#pragma once
// A scrolling background: the texture offset of its image's "_MainTex" runs at `offSpeed` x
// `moveTimeScale` per second of scaled time (the picture wraps around).
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/Material.h"

class UIBgLine : public engine::Component {
 public:
  float moveTimeScale = 0.1f;
  engine::Vec2 offSpeed;
  std::shared_ptr<engine::Material> material;
  engine::Vec2 offset;
  std::string mainTexProperty;

  void Start() override;
  void Update() override;
};
