/*
 * Start takes the image and sets it to alpha 0; Update then moves the alpha each frame and holds
 * it within 0 and 1.
 */
#include "ui/AlphaAnima.h"

#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"

REGISTER_COMPONENT(AlphaAnima, engine::Component) {
  type.Field("speed", &AlphaAnima::speed);
  type.Field("isLoop", &AlphaAnima::isLoop);
}

void AlphaAnima::Start() {
  obj = GetComponent<engine::Image>();
  curAlpha = 0;
  if (obj) obj->SetAlpha(curAlpha);
}

void AlphaAnima::Update() {
  if (!obj || isOnce) return;
  curAlpha += speed * engine::Time::deltaTime();
  if (curAlpha >= 1) {
    // Clamped before the sign flips: at speed 2, a looping fade goes from 1 to 0.8 in the next 0.1
    // s.
    curAlpha = 1;
    if (isLoop) speed = -speed;
    else isOnce = true;
  } else if (curAlpha <= 0) {
    curAlpha = 0;
    if (isLoop) speed = -speed;
  }
  obj->SetAlpha(curAlpha);
}
