/*
 * Destroys the linked backdrop along with the panel unless noCancel is set.
 */
#include "ui/GrabDelete.h"

#include "engine/reflect/TypeRegistry.h"

REGISTER_COMPONENT(GrabDelete, engine::Component) {}

void GrabDelete::NoDestroyCallDes() {
  // Set before Destroy, because OnDestroy reads it.
  noCancel = true;
  engine::GameObject::Destroy(gameObject());
}

void GrabDelete::OnDestroy() {
  if (!noCancel && _grabPanel) engine::GameObject::Destroy(_grabPanel.get());
}
