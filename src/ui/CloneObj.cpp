/*
 * Only makes the grid settings known to reflection by name; no code here acts on them.
 */
#include "ui/CloneObj.h"

#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"

REGISTER_COMPONENT(CloneObj, engine::Component) {
  type.Field("parent", &CloneObj::parent);
  type.Field("clone", &CloneObj::clone);
  type.Field("x_max", &CloneObj::x_max);
  type.Field("y_max", &CloneObj::y_max);
  type.Field("jx", &CloneObj::jx);
  type.Field("GameObjName", &CloneObj::GameObjName);
}
