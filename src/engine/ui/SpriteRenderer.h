#pragma once
// A sprite on a scene object outside the interface, with its material and a property block of
// per-object overrides. Nothing draws scene sprites yet: the settings are kept for the code
// that drives them.
#include <memory>

#include "engine/scene/Component.h"
#include "engine/ui/Material.h"
#include "engine/ui/MaterialPropertyBlock.h"
#include "engine/ui/Sprite.h"

namespace engine {

class SpriteRenderer : public Component {
 public:
  std::shared_ptr<Sprite> sprite;
  Color color = Color::White();
  std::shared_ptr<Material> material;
  int sortingOrder = 0;

  // Copies the renderer's block into `out`, and writes `block` as the renderer's.
  void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
  void SetPropertyBlock(const MaterialPropertyBlock& block) {
    block_ = block;
    ++blockWrites_;
  }
  int propertyBlockWrites() const { return blockWrites_; }

 private:
  MaterialPropertyBlock block_;
  int blockWrites_ = 0;
};

}  // namespace engine
