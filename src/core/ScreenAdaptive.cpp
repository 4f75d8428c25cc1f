/*
 * Picks a scale factor from height divided by width and applies it to the canvas when the object
 * starts; wide screens get the larger factors.
 */
#include "core/ScreenAdaptive.h"

#include "core/PlatformMgr.h"
#include "engine/reflect/Fields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"

REGISTER_COMPONENT(ScreenAdaptive, engine::Component) { type.Field("isLoading", &ScreenAdaptive::isLoading); }

// A 1080 by 1920 screen has r = 1.78 and gets 1.16, or 1.0 for the loading canvas.
float ScreenAdaptive::ScaleFactor(int width, int height, bool isLoading) {
  const float r = static_cast<float>(height) / static_cast<float>(width);
  // Three of the bounds are compared in double precision, as the presets were tuned with.
  if (static_cast<double>(r) <= 0.9) return 2.55f;
  if (r <= 1.13f) return 1.95f;
  if (static_cast<double>(r) <= 1.34) return 1.6f;
  if (r <= 1.5f) return 1.5f;
  if (r <= 1.65f) return isLoading ? 1.0f : 1.5f;
  if (static_cast<double>(r) <= 1.8) return isLoading ? 1.0f : 1.16f;
  return 1.0f;
}

void ScreenAdaptive::Start() {
  UICanva = GetComponent<engine::CanvasScaler>();
  PlatformMgr& mgr = PlatformMgr::Instance();
  mgr.ScreenAdaptive();
  const float factor = ScaleFactor(engine::Screen::width(), engine::Screen::height(), isLoading);
  mgr.UIScale = factor;
  // Multiplies the current value, so running this twice would scale twice.
  if (UICanva) UICanva->referenceResolution = UICanva->referenceResolution * factor;
}
