#pragma once
// Scales the reference resolution of an interface canvas by the screen's aspect ratio when
// its object starts, and records the factor as the facade's UIScale.
#include "engine/scene/Component.h"

namespace engine {
class CanvasScaler;
}

class ScreenAdaptive : public engine::Component {
 public:
  engine::CanvasScaler* UICanva = nullptr;
  bool isLoading = false;  // scene data: the loading screen's canvas

  // The factor for a screen of that many pixels.
  static float ScaleFactor(int width, int height, bool isLoading);

  void Start() override;
};
