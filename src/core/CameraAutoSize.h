#pragma once
// Sets its camera's orthographic size from a design size when its object starts.
#include <string>

#include "engine/scene/Component.h"

class CameraAutoSize : public engine::Component {
 public:
  std::string scaleMode = "fixedWidth";  // or "fixedHeight"
  float designWidth = 7.5f;
  float designHeight = 16.6f;
  bool isOrthographic = false;

  // The size for a screen of that many pixels.
  float OrthographicSize(int width, int height) const;

  void Start() override;
};
