/*
 * Registers sprite, colour and sorting order as fields; the material and the property block are
 * not among them.
 */
#include "engine/ui/SpriteRenderer.h"

#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

REGISTER_COMPONENT(SpriteRenderer, Component) {
  type.Field("sprite", &SpriteRenderer::sprite);
  type.Field("color", &SpriteRenderer::color);
  type.Field("sortingOrder", &SpriteRenderer::sortingOrder);
}

}  // namespace engine
