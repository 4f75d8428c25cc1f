/*
 * Works out an orthographic size from the design size and screen shape, and applies it once in
 * Start, so a later change of resolution is not followed.
 */
#include "core/CameraAutoSize.h"

#include "engine/reflect/Fields.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Screen.h"

REGISTER_COMPONENT(CameraAutoSize, engine::Component) {
  type.Field("scaleMode", &CameraAutoSize::scaleMode);
  type.Field("designWidth", &CameraAutoSize::designWidth);
  type.Field("designHeight", &CameraAutoSize::designHeight);
  type.Field("isOrthographic", &CameraAutoSize::isOrthographic);
}

float CameraAutoSize::OrthographicSize(int width, int height) const {
  float size = 0;
  // Half the height that keeps designWidth visible: 7.5 on 1080 x 1920 gives 7.5 / (2 * 0.5625),
  // about 6.67.
  if (scaleMode == "fixedWidth")
    size = designWidth / (2.0f * static_cast<float>(width) / static_cast<float>(height));
  else if (scaleMode == "fixedHeight")
    size = designHeight * 0.5f;
  // Replaces either mode's result; the default width gives 4.7.
  if (isOrthographic) size = designWidth - 2.8f;
  return size;
}

void CameraAutoSize::Start() {
  if (auto* cam = GetComponent<engine::Camera>())
    cam->orthographicSize = OrthographicSize(engine::Screen::width(), engine::Screen::height());
}
