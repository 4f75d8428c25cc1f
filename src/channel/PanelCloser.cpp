/*
 * Registers the panel field and the Close method by name and destroys the referenced object;
 * without one, Close does nothing.
 */
#include "channel/PanelCloser.h"

#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"

REGISTER_COMPONENT_NAMED(corvane::PanelCloser, "PanelCloser", engine::Component) {
  type.Field("panel", &corvane::PanelCloser::panel);
  type.Method("Close", &corvane::PanelCloser::Close);
}

namespace corvane {

void PanelCloser::Close() {
  if (panel) engine::GameObject::Destroy(panel);
}

}  // namespace corvane
