/*
 * Start looks up the text and sets the lower bound; Update then adds to the alpha each frame and
 * cuts it off at either bound.
 */
#include "ui/AlphaTextAnima.h"

#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"

REGISTER_COMPONENT(AlphaTextAnima, engine::Component) {
  type.Field("speed", &AlphaTextAnima::speed);
  type.Field("maxA", &AlphaTextAnima::maxA);
  type.Field("minA", &AlphaTextAnima::minA);
  type.Field("isLoop", &AlphaTextAnima::isLoop);
}

void AlphaTextAnima::Start() {
  obj = GetComponent<engine::Text>();
  curAlpha = minA;
  if (obj) obj->SetAlpha(curAlpha);
}

void AlphaTextAnima::Update() {
  if (!obj || isOnce) return;
  curAlpha += speed * engine::Time::deltaTime();
  if (curAlpha >= maxA) {
    // With maxA 0.8 and speed 2, an alpha of 0.7 reaches 0.9 after 0.1 s and is cut to 0.8.
    curAlpha = maxA;
    if (isLoop) speed = -speed;
    else isOnce = true;
  } else if (curAlpha <= minA) {
    curAlpha = minA;
    if (isLoop) speed = -speed;
  }
  obj->SetAlpha(curAlpha);
}
