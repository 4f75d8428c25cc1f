#pragma once
// A graphic whose mesh its owner fills directly, in the local space of its rectangle:
// positions, 8-bit colours, texture coordinates and triangles, drawn with one material and
// its texture as one draw call. The storage is kept between fills, so a mesh refilled every
// frame at a steady size allocates nothing.
#include <memory>

#include "engine/ui/Graphic.h"

namespace engine {

class MeshGraphic : public MaskableGraphic {
 public:
  MeshGraphic() { raycastTarget = false; }

  // The storage to fill; call MeshChanged() afterwards.
  Mesh& editableMesh() { return own_; }
  // The mesh was refilled (or is to be rebuilt by RebuildMesh before it is drawn next).
  void MeshChanged() { ownDirty_ = true; }
  void SetMaterial(std::shared_ptr<Material> m) {
    material = std::move(m);
    SetMaterialDirty();
  }

  const Mesh& mesh() override;
  int fillCount() const { return fills_; }

 protected:
  // Refills `mesh` in place before it is drawn, when marked changed or when the rectangle
  // moved; the default keeps what the owner wrote.
  virtual void RebuildMesh(Mesh& mesh) { (void)mesh; }

 private:
  Mesh own_;
  bool ownDirty_ = true;
  Rect lastRect_;
  int fills_ = 0;
};

}  // namespace engine
