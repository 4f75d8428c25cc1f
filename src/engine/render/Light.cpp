/*
 * Registers Light as a component with one field, its shadow kind.
 */
#include "engine/render/Light.h"

#include "engine/reflect/Fields.h"

namespace engine {

REGISTER_COMPONENT(Light, Component) { type.Field("shadows", &Light::shadows); }

}  // namespace engine
