/*
 * Hands out the stored mesh, first calling RebuildMesh and counting a fill when the mesh is marked
 * changed or its rectangle differs from the last one.
 */
#include "engine/ui/MeshGraphic.h"

#include "engine/reflect/Fields.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

const Mesh& MeshGraphic::mesh() {
  RectTransform* rt = rectTransform();
  Rect r = rt ? rt->rect() : Rect();
  if (ownDirty_ || !(r == lastRect_)) {
    // Cleared before the call, so a MeshChanged() made inside RebuildMesh still asks for another
    // fill.
    ownDirty_ = false;
    lastRect_ = r;
    ++fills_;
    Guard("RebuildMesh", this, [&] { RebuildMesh(own_); });
  }
  return own_;
}

REGISTER_COMPONENT(MeshGraphic, MaskableGraphic) {}

}  // namespace engine
