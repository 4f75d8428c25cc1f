/*
 * Changes only the depth, once at start: a height of 50 gives z = 5.
 */
#include "core/SetCanvasPosYAddin.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Transform.h"

REGISTER_COMPONENT(SetCanvasPosYAddin, engine::Component) {}

void SetCanvasPosYAddin::Start() {
  engine::Vec3 p = transform()->position();
  p.z = 0.1f * p.y;
  transform()->SetPosition(p);
}
