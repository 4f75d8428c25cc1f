/*
 * Makes the value and its setter reachable by name through reflection.
 */
#include "ui/AddExValueAddin.h"

#include "engine/reflect/Fields.h"

REGISTER_COMPONENT(AddExValueAddin, engine::Component) {
  type.Field("value", &AddExValueAddin::value);
  type.Method("SetValue", &AddExValueAddin::SetValue);
}
