#pragma once
// A band of light that sweeps across its graphic: `fDuration` seconds of sweep, then a pause
// of `fJg` seconds, for ever (scaled time). The sweep is drawn by the material of the shader
// "Custom/FlowLightShader" from "_FlowColor", "_Width", "_Angle" and the progress "_TimeFtd"
// of "_Duration". FlowLight sits on an image, FlowLightSpriteRender on a scene sprite.
#include <memory>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/Material.h"
#include "engine/ui/MaterialLooks.h"

class FlowLightBase : public engine::Component {
 public:
  static constexpr const char* kShader = engine::material_looks::kFlowLightShader;

  float fJg = 1;  // seconds between sweeps
  float fDuration = 0;
  float fWidth = 1;
  int iAngle = 45;
  engine::Color FlowColor = engine::Color::White();
  bool nowShow = false;

  float _curJg = 0;
  std::shared_ptr<engine::Material> RenderMaterial;
  float fLiuguangTime = 0;
  float fMaxTime = 0;
  bool isStart = false;  // a sweep runs

  void Start() override;
  void Update() override;
  // Starts a sweep at once.
  void NowFlow();

 protected:
  // Gives the new material to the graphic; false when there is none to give it to.
  virtual bool TakeMaterial(const std::shared_ptr<engine::Material>& m) = 0;
};

class FlowLight : public FlowLightBase {
 protected:
  bool TakeMaterial(const std::shared_ptr<engine::Material>& m) override;
};

class FlowLightSpriteRender : public FlowLightBase {
 protected:
  bool TakeMaterial(const std::shared_ptr<engine::Material>& m) override;
};
